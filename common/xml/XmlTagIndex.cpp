/*
 * Pairs the start and end tags of the root's content in one forward scan. The constructor first
 * tries IndexNested, which keeps one stack of open tags. When an end tag misses the innermost open
 * tag, the constructor discards those entries and rescans with IndexByName, which keeps a stack
 * per name in an open-addressed NameSlot table. Both fill starts_ in document order, so EndTagOf
 * can serve rising positions with one cursor.
 */
#include "common/xml/XmlTagIndex.h"

#include "common/xml/XmlScan.h"

#include <algorithm>
#include <cstring>

namespace tarvo::xml {
namespace {

constexpr auto npos = std::string_view::npos;

// Where a name starting at `from` ends: its first blank, '>' or '<', else `to`.
std::size_t ScanName(std::string_view text, std::size_t from, std::size_t to)
{
    if (from >= to)
        return from;
    const char* hit = FindAnyOf(text.data() + from, text.data() + to, ' ', '>', '<');
    return hit == nullptr ? to : static_cast<std::size_t>(hit - text.data());
}

std::uint32_t Hash(std::string_view name)
{
    std::uint32_t h = 2166136261u; // FNV-1a: names are short
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

} // namespace

TagIndex::TagIndex(std::string_view text, std::size_t from, std::string_view rootName, bool stopAtComment)
    : rootName_(rootName), stopAtComment_(stopAtComment)
{
    // A package has about one start tag per 70 bytes; reserving more avoids regrowth, and the
    // room is not written before it is used.
    Reserve((text.size() - from) / 32 + 16);
    // IndexNested fails only before it reaches the root's end tag, so contentEnd_ is still unset
    // here; resetting the count reuses the buffer for the rescan.
    if (!IndexNested(text, from)) {
        startCount_ = 0;
        IndexByName(text, from);
    }
}

void TagIndex::Reserve(std::size_t capacity)
{
    // Only the entries in use are copied; the rest of the new array stays unwritten until AddStart
    // fills it.
    auto grown = std::make_unique_for_overwrite<Start[]>(capacity);
    std::copy(starts_.get(), starts_.get() + startCount_, grown.get());
    starts_ = std::move(grown);
    capacity_ = capacity;
}

bool TagIndex::IndexNested(std::string_view text, std::size_t from)
{
    struct Open {
        std::size_t start; // in starts_
        std::size_t nameSize;
    };
    std::vector<Open> open;
    const std::size_t to = text.size();
    for (std::size_t q = FindIn(text, '<', from, to); q != npos; q = FindIn(text, '<', q + 1, to)) {
        if (Check(text, q) == Scan::Stop)
            return true;
        const std::size_t keyEnd = ScanName(text, q + 1, to);
        if (keyEnd >= to)
            continue;
        const bool endTag = text[q + 1] == '/';
        // "</x>" is also a start of the name "/x", which only "<//x>" could end; such an end tag
        // sends the content to the pairing by name, so here it is left out.
        if (!endTag && (text[keyEnd] == ' ' || text[keyEnd] == '>')) {
            AddStart(q, npos);
            open.push_back({startCount_ - 1, keyEnd - q - 1});
        }
        // An end tag counts only when its name ends at '>', so "</a >" neither pairs nor fails.
        if (!endTag || text[keyEnd] != '>')
            continue;
        const std::string_view name = text.substr(q + 2, keyEnd - q - 2);
        if (name.starts_with('/') || open.empty())
            return false;
        const Open& top = open.back();
        // For "<a><b></b></a></r>" with root r, "</b>" at 6 closes the start at 3, "</a>" at 10
        // closes the one at 0, and Check stops at 14.
        if (text.substr(starts_[top.start].pos + 1, top.nameSize) != name)
            return false;
        starts_[top.start].endTag = q;
        open.pop_back();
    }
    return true;
}

void TagIndex::IndexByName(std::string_view text, std::size_t from)
{
    slots_.assign(64, NameSlot{});
    const std::size_t to = text.size();
    for (std::size_t q = FindIn(text, '<', from, to); q != npos; q = FindIn(text, '<', q + 1, to)) {
        if (Check(text, q) == Scan::Stop)
            return;
        const std::size_t keyEnd = ScanName(text, q + 1, to);
        if (keyEnd < to && (text[keyEnd] == ' ' || text[keyEnd] == '>')) {
            NameSlot& slot = Slot(text.substr(q + 1, keyEnd - q - 1));
            // Each start links to its name's previous open start, which makes the chain a per-name
            // stack: in "<a><a></a></a>" the start at 3 closes at 6 and the one at 0 closes at 10.
            AddStart(q, slot.open);
            slot.open = startCount_ - 1;
        }
        if (q + 1 < to && text[q + 1] == '/') {
            const std::size_t endKeyEnd = ScanName(text, q + 2, to);
            if (endKeyEnd < to && text[endKeyEnd] == '>') {
                NameSlot& slot = Slot(text.substr(q + 2, endKeyEnd - q - 2));
                // An end tag with no open start of its name is ignored.
                if (slot.open != npos) {
                    Start& start = starts_[slot.open];
                    start.endTag = q;
                    slot.open = start.belowOpen;
                }
            }
        }
    }
}

std::size_t TagIndex::EndTagOf(std::size_t q)
{
    // The cursor never moves back, so a position below the entry it rests on, or one that starts
    // no indexed tag, gives npos.
    while (cursor_ < startCount_ && starts_[cursor_].pos < q)
        ++cursor_;
    if (cursor_ < startCount_ && starts_[cursor_].pos == q)
        return starts_[cursor_].endTag;
    return npos;
}

TagIndex::NameSlot& TagIndex::Slot(std::string_view name)
{
    const std::uint32_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    // Uses linear probing, and an unused slot means the name is new. The table doubles before it
    // passes half full (at 64 slots, a 33rd name grows it to 128) and the lookup restarts; the
    // free slots this keeps also end every probe.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        NameSlot& slot = slots_[i];
        if (!slot.used) {
            if ((usedSlots_ + 1) * 2 > slots_.size()) {
                Grow();
                return Slot(name);
            }
            slot.used = true;
            slot.name = name;
            slot.hash = hash;
            ++usedSlots_;
            return slot;
        }
        if (slot.hash == hash && slot.name == name)
            return slot;
    }
}

void TagIndex::Grow()
{
    std::vector<NameSlot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const NameSlot& slot : old) {
        if (!slot.used)
            continue;
        // Rehashes from the stored hash, so open chains and usedSlots_ carry over unchanged.
        std::size_t i = slot.hash & mask;
        while (slots_[i].used)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

} // namespace tarvo::xml
