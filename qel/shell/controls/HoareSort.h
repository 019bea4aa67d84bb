#pragma once

#include <utility>
#include <vector>

// Quicksort with Hoare's partition around the middle element of each range, the order in
// which the report list has always arranged its rows (not stable). The smaller part is
// sorted by recursion and the larger one by the loop, which bounds the stack depth.
template <typename T, typename Before>
void HoareSort(std::vector<T>& items, Before before)
{
    struct Sorter {
        std::vector<T>& items;
        Before& before;

        void Run(long first, long last)
        {
            while (first < last) {
                const T pivot = items[static_cast<std::size_t>((first + last) / 2)];
                long i = first;
                long j = last;
                while (i <= j) {
                    while (before(items[static_cast<std::size_t>(i)], pivot))
                        ++i;
                    while (before(pivot, items[static_cast<std::size_t>(j)]))
                        --j;
                    if (i <= j) {
                        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
                        ++i;
                        --j;
                    }
                }
                if (j - first < last - i) {
                    Run(first, j);
                    first = i;
                } else {
                    Run(i, last);
                    last = j;
                }
            }
        }
    };
    if (items.size() < 2)
        return;
    Sorter{items, before}.Run(0, static_cast<long>(items.size()) - 1);
}
