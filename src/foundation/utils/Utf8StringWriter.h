// Text built in memory whose declared encoding is UTF-8: the level editor writes its XML through it.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace Harrowfen::Utils {

class Utf8StringWriter : public pugi::xml_writer {
public:
    Utf8StringWriter() = default;

    /// The encoding that a document written here names in its declaration.
    static constexpr std::string_view Encoding() { return "utf-8"; }

    void Write(std::string_view text) { buffer.append(text); }
    /// The document with a declaration naming UTF-8 in place of its own.
    void WriteDocument(const pugi::xml_document& document, std::string_view indent = "  ");

    const std::string& ToString() const { return buffer; }

    void write(const void* data, std::size_t size) override { buffer.append(static_cast<const char*>(data), size); }

private:
    std::string buffer;
};

} // namespace Harrowfen::Utils
