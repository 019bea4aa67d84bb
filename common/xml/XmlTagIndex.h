#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvo::xml {

// The start tags of a text paired with their end tags by the reader's rule: a start tag's end tag
// is the first later "</name>" at which the count of "<name" (followed by a blank or '>') and
// "</name>" falls to zero. Built in one scan: every '<' is classified as a start or end occurrence
// of the name that follows it, and start tags are paired per name by a stack. A name runs up to
// a blank or '>'; one that meets '<' first is not indexed (the walk counts those literally).
// Where every end tag closes the innermost open start tag, as in any well-formed text, one stack
// of open tags gives the same pairs without looking names up; the first end tag that does not
// sends the whole text through the pairing by name.
class TagIndex {
public:
    TagIndex(std::string_view text, std::size_t from, std::size_t to);

    // The end tag paired with the start tag at `q`; npos when there is none. Lookups come in
    // increasing positions (the walk is in document order), so one cursor serves them all.
    [[nodiscard]] std::size_t EndTagOf(std::size_t q);

private:
    struct Start {
        std::size_t pos;
        std::size_t endTag;
        std::size_t belowOpen; // the start tag of the same name open before this one
    };
    // One name: the innermost of its start tags still open.
    struct NameSlot {
        std::string_view name;
        std::uint32_t hash = 0;
        std::size_t open = std::string_view::npos;
        bool used = false;
    };

    // Pairs each end tag with the innermost open start tag; false at the first one that is not
    // of that start tag's name.
    [[nodiscard]] bool IndexNested(std::string_view text, std::size_t from, std::size_t to);
    void IndexByName(std::string_view text, std::size_t from, std::size_t to);
    // A new start tag at the end of the list: growing a list whose size is known to stay in
    // range keeps the scan's every step inline.
    Start& AddStart(std::size_t pos, std::size_t belowOpen)
    {
        if (startCount_ == starts_.size())
            starts_.resize(starts_.size() * 2 + 64);
        Start& start = starts_[startCount_++];
        start = {pos, std::string_view::npos, belowOpen};
        return start;
    }
    [[nodiscard]] NameSlot& Slot(std::string_view name);
    void Grow();

    std::vector<Start> starts_; // the first startCount_ are in use
    std::size_t startCount_ = 0;
    std::vector<NameSlot> slots_; // open addressing, a power of two in size
    std::size_t usedSlots_ = 0;
    std::size_t cursor_ = 0;
};

} // namespace tarvo::xml
