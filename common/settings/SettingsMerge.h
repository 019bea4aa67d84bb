#pragma once

class CSettingsFile;

// Sets again on `theirs`, the file another program saved in the place of `base` while this
// program set values on `base` as `ours`, every value that `ours` changed from `base` where
// `theirs` still holds base's: the values the other program set stay, and so do this program's.
void SetChangesAgain(const CSettingsFile& base, const CSettingsFile& ours, CSettingsFile& theirs);
