#pragma once

#include <vector>

// How wide each column of a list should be, decided without a window.
struct ColumnWidthNeed {
    // The width the column has when there is room: what its owner gave it, widened to its title
    // and to the texts it shows.
    int natural = 0;
    // The least it may have: its title and the texts it shows, whole. Never above natural.
    int least = 0;
};

// The widths of the columns in a viewport of the given width. Every column gets its natural
// width and the name column what the viewport leaves beyond the others. When the natural
// widths do not fit, the other columns give up, in proportion, what they hold beyond their
// least width, as far as that makes them fit, and then the name column down to its least width;
// what still does not fit scrolls. A negative
// name column gives every column its natural width.
[[nodiscard]] std::vector<int> LayOutColumnWidths(const std::vector<ColumnWidthNeed>& needs,
                                                  int nameColumn, int viewportWidth);
