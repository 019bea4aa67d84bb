#pragma once

// Hands the document editors to their register lists (Adauga and Modifica open them).
void InstallDocumentEditors();
