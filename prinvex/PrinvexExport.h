#pragma once

// The whole tree is built with hidden visibility; only the classes the main program links
// against are exported from the report library.
#define PRINVEX_EXPORT __attribute__((visibility("default")))
