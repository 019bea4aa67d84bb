#pragma once

// Hands the document editors to their register lists (Adauga and Modifica open them), and the
// exploitation authorisation to the act list.
void InstallDocumentEditors();
