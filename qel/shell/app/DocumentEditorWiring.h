#pragma once

// Hands the document editors to their register lists (Adauga and Modifica open them), and the
// act family's editors to the act list.
void InstallDocumentEditors();
