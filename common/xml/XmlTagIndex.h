#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tarvo::xml {

// The start tags of the root's content paired with their end tags by the reader's rule: a start
// tag's end tag is the first later "</name>" at which the count of "<name" (followed by a blank
// or '>') and "</name>" falls to zero. Built in one scan, which also finds where the content ends:
// at the first "</root>". Every '<' is classified as a start or end occurrence of the name that
// follows it, and start tags are paired per name by a stack. A name runs up to a blank or '>';
// one that meets '<' first is not indexed (the walk counts those literally). Where every end tag
// closes the innermost open start tag, as in any well-formed text, one stack of open tags gives
// the same pairs without looking names up; the first end tag that does not sends the whole
// content through the pairing by name.
class TagIndex {
public:
    // Indexes from `from` up to the first end tag of `rootName`. With `stopAtComment`, the scan
    // gives up at the first "<!--" before it (MetComment), for the caller to remove comments.
    TagIndex(std::string_view text, std::size_t from, std::string_view rootName, bool stopAtComment);

    // Where the root's end tag starts; npos when there is none (or a comment came first).
    [[nodiscard]] std::size_t ContentEnd() const { return contentEnd_; }
    [[nodiscard]] bool MetComment() const { return metComment_; }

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
    enum class Scan { Go, Stop };

    // Pairs each end tag with the innermost open start tag; false at the first one that is not
    // of that start tag's name.
    [[nodiscard]] bool IndexNested(std::string_view text, std::size_t from);
    void IndexByName(std::string_view text, std::size_t from);
    // Whether the scan ends at the '<' at `q`: the root's end tag, or a comment when asked.
    [[nodiscard]] Scan Check(std::string_view text, std::size_t q)
    {
        const char next = q + 1 < text.size() ? text[q + 1] : '\0';
        if (next == '/' && q + 2 + rootName_.size() < text.size() && text[q + 2 + rootName_.size()] == '>' &&
            text.compare(q + 2, rootName_.size(), rootName_) == 0) {
            contentEnd_ = q;
            return Scan::Stop;
        }
        if (next == '!' && stopAtComment_ && text.compare(q + 1, 3, "!--") == 0) {
            metComment_ = true;
            return Scan::Stop;
        }
        return Scan::Go;
    }
    // A new start tag at the end of the list: growing a list whose size is known to stay in
    // range keeps the scan's every step inline.
    Start& AddStart(std::size_t pos, std::size_t belowOpen)
    {
        if (startCount_ == capacity_)
            Reserve(capacity_ * 2 + 64);
        Start& start = starts_[startCount_++];
        start = {pos, std::string_view::npos, belowOpen};
        return start;
    }
    void Reserve(std::size_t capacity);
    [[nodiscard]] NameSlot& Slot(std::string_view name);
    void Grow();

    std::string_view rootName_;
    bool stopAtComment_;
    bool metComment_ = false;
    std::size_t contentEnd_ = std::string_view::npos;
    std::unique_ptr<Start[]> starts_; // the first startCount_ of capacity_ are in use
    std::size_t startCount_ = 0;
    std::size_t capacity_ = 0;
    std::vector<NameSlot> slots_; // open addressing, a power of two in size
    std::size_t usedSlots_ = 0;
    std::size_t cursor_ = 0;
};

} // namespace tarvo::xml
