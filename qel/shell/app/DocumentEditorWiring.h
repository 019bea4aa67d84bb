#pragma once

// Hands the stock-document editors to their register lists (Adauga and Modifica open them).
void InstallDocumentEditors();
