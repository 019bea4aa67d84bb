#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// A name or text of the XML tree: either a view of text the document keeps alive (what it read),
// or a copy of its own (what was set by hand). Moving it keeps the characters where they are.
class XmlString {
public:
    XmlString() = default;

    // A view of text that outlives this object.
    [[nodiscard]] static XmlString Borrow(std::string_view text)
    {
        XmlString out;
        out.m_data = text.data();
        out.m_size = text.size();
        return out;
    }
    // A copy of the text, owned.
    [[nodiscard]] static XmlString Copy(std::string_view text);

    [[nodiscard]] std::string_view View() const { return {m_data, m_size}; }
    operator std::string_view() const { return View(); } // NOLINT: used as the text it holds
    [[nodiscard]] bool empty() const { return m_size == 0; }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::unique_ptr<char[]> m_owned;
};
