#pragma once

class CSettingsFile;

// Sets again on `theirs`, the file another program saved in the place of `base` while this
// program set values on `base` as `ours`, every value that `ours` changed from `base` where
// `theirs` still holds base's. Every value in which `ours` differs from `base` counts as this
// program's own change.
//
// Where `ours` is `base` with this program's values set, as at a save's first swap (`base` the
// file read), the values the other program set stay, and so do this program's. After a later
// swap, `base` is the file this program put in place before, and `ours` the file that swap
// displaced, with this program's values set again: when that file was built on a save written
// before a value in `base` was set, the older value counts as a change too, and is set over the
// newer one that `theirs` holds. The file holds no history of a key, so no merge can always
// tell the two apart. Only savers without the turn meet this, three or more whose swaps
// interleave (what remains at UpdateSettingsFile).
void SetChangesAgain(const CSettingsFile& base, const CSettingsFile& ours, CSettingsFile& theirs);
