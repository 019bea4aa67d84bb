#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace tarvo::xml {

// A list as the reader leaves it, an array in the document's arena, until its first change moves
// the elements into a vector of its own. The arena's elements never own anything (changes happen
// only in the vector), so nothing needs to run when a borrowed array is let go.
template <typename T>
class XmlArray {
public:
    XmlArray() = default;
    XmlArray(const XmlArray&) = delete;
    XmlArray& operator=(const XmlArray&) = delete;

    // Makes the list the `count` elements at `data`, which outlive it.
    void Borrow(T* data, std::size_t count)
    {
        m_owned.reset();
        m_data = data;
        m_size = static_cast<std::uint32_t>(count);
    }

    // Empty, with a vector of its own let go.
    void Reset() { Borrow(nullptr, 0); }

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] T* begin() const { return m_data; }
    [[nodiscard]] T* end() const { return m_data + m_size; }
    [[nodiscard]] T& operator[](std::size_t index) const { return m_data[index]; }
    [[nodiscard]] std::span<const T> View() const { return {m_data, m_size}; }

    // The elements in a vector of this list's own; call Sync after changing it.
    [[nodiscard]] std::vector<T>& Own()
    {
        if (!m_owned) {
            m_owned = std::make_unique<std::vector<T>>(std::make_move_iterator(begin()),
                                                       std::make_move_iterator(end()));
            Sync();
        }
        return *m_owned;
    }
    void Sync()
    {
        m_data = m_owned->data();
        m_size = static_cast<std::uint32_t>(m_owned->size());
    }

private:
    T* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::unique_ptr<std::vector<T>> m_owned;
};

} // namespace tarvo::xml
