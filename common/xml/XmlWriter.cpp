/*
 * Writes an element tree without recursion, using an explicit stack of open elements, each with
 * the index of its next child. A leaf is written on one line. An element with children gets its
 * start tag and a newline, then its children, then an end tag indented to its own depth.
 */
#include "common/xml/XmlWriter.h"

#include <algorithm>
#include <vector>

namespace tarvo::xml {
namespace {

constexpr int kMaxIndent = 10;

// Any depth past 10 gets exactly 10 tabs.
void Indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(std::min(depth, kMaxIndent)), '\t'); }

void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (c == '&')
            out += "&amp;"; // so that text holding "&lt;" or "&amp;" reads back as written
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
}

void StartTag(std::string& out, const CXmlNode& node, int depth)
{
    Indent(out, depth);
    out += '<';
    out += node.GetName();
    for (const auto& attribute : node.GetAttributes()) {
        out += ' ';
        out += attribute.name;
        out += "='";
        out += attribute.value;
        out += '\'';
    }
    out += '>';
}

void EndTag(std::string& out, const CXmlNode& node)
{
    // The text goes right before the end tag, so for an element with children it follows the last
    // child, on the end tag's indented line.
    AppendEscaped(out, node.GetText());
    out += "</";
    out += node.GetName();
    out += ">\n";
}

} // namespace

void WriteElement(const CXmlNode& root, std::string& out)
{
    struct Open {
        const CXmlNode* node;
        std::size_t next;
    };
    std::vector<Open> stack;
    auto enter = [&](const CXmlNode& node) {
        // The stack holds only the open ancestors, so its size is the new element's depth: the
        // root gets no tabs.
        const int depth = static_cast<int>(stack.size());
        StartTag(out, node, depth);
        if (node.GetChildren().empty()) {
            EndTag(out, node);
            return;
        }
        out += '\n';
        stack.push_back({&node, 0});
    };
    enter(root);
    while (!stack.empty()) {
        // top refers into the vector, which enter may grow; the child index is read and advanced
        // before enter runs, and the loop continues before top is used again.
        Open& top = stack.back();
        if (top.next < top.node->GetChildren().size()) {
            enter(*top.node->GetChildren()[top.next++]);
            continue;
        }
        const CXmlNode& node = *top.node;
        // The stack is popped before indenting, so the end tag gets the same tab count as its
        // start tag.
        stack.pop_back();
        Indent(out, static_cast<int>(stack.size()));
        EndTag(out, node);
    }
}

} // namespace tarvo::xml
