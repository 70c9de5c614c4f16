/*
 * Converts between a flat JSON object and a small typed XML dialect. Writing walks the members
 * once, checks each name, maps the JSON scalar kind to a type attribute and appends one element
 * per member. Reading moves a single forward cursor over the text: it takes the optional
 * declaration, the root tag, then field after field, and turns each field's unescaped text back
 * into a JSON value chosen by its type attribute. The parsing steps share the cursor, a
 * self-closed flag set by the latest start tag, and the error text, so their order matters. Either
 * direction returns a whole result or a failure, never a partial record.
 */
#include "framework/Common/Persistence/FlatXml.h"

#include "engine/core/Utf8.h"
#include "framework/Common/Persistence/Base64.h"
#include "framework/Common/Persistence/InvariantNumber.h"

#include <charconv>
#include <cstdint>
#include <set>

namespace Common {

namespace {

// Compares explicit ASCII ranges, so the locale has no say and a byte above 0x7F never belongs to
// a name.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
// Write puts names into the markup unescaped, so this check is what keeps a name such as "a b" or
// "a>" from breaking the document. An empty name is refused before front() is called on it.
bool IsName(std::string_view name) {
    if (name.empty() || !IsNameStart(name.front()))
        return false;
    for (char c : name)
        if (!IsNameChar(c))
            return false;
    // Names starting with "xml" are reserved by XML itself.
    return !(name.size() >= 3 && (name[0] == 'x' || name[0] == 'X') && (name[1] == 'm' || name[1] == 'M') &&
             (name[2] == 'l' || name[2] == 'L'));
}

// XML 1.0 carries tab, line feed and carriage return (as a reference) but no other control
// character, even escaped.
bool CarriesAsText(std::string_view text) {
    for (char c : text) {
        // char may be signed: without the cast a UTF-8 byte such as 0xC3 would be negative,
        // compare below 0x20 and be taken for a control character.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    // The document declares itself as utf-8, so text with bytes in another encoding cannot go in
    // as it is.
    return Engine::Utf8::IsValid(text);
}

// Replaces each special character in one pass, so the "&" of an inserted reference is never
// escaped again. Unescape reverses it: "a<b" becomes "a&lt;b" and comes back as "a<b".
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";  // a reader would otherwise turn it into a line feed
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Appends one code point as one to four UTF-8 bytes: the lead byte holds the length marker and the
// top bits, each following byte six more. For example 0x20AC gives 0xE2 0x82 0xAC. It does no
// range check; Unescape refuses surrogates and values above 0x10FFFF before calling it.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Every step returns false once the document is refused; the first refusal is the error.
class Reader {
public:
    // Keeps only a view, so the caller's text must outlive the reader.
    explicit Reader(std::string_view text) : _text(text) {}

    // Call it once per reader, because the cursor and the error are not reset. Fields go into a
    // local object that is dropped on failure, so nothing read before a refusal reaches the
    // caller.
    Engine::Result<nlohmann::json> Document() {
        nlohmann::json record = nlohmann::json::object();
        if (!ReadDocument(record))
            return Engine::Result<nlohmann::json>::Failure(_error);
        return Engine::Result<nlohmann::json>::Success(std::move(record));
    }

private:
    bool ReadDocument(nlohmann::json& record) {
        // A UTF-8 byte order mark is tolerated only at the very start; anywhere else its bytes are
        // neither white space nor markup and are refused.
        if (_text.substr(0, 3) == "\xEF\xBB\xBF")
            _at = 3;
        if (Peek("<?xml") && !Declaration())
            return false;
        if (!Misc())
            return false;
        if (!Peek("<"))
            return Fail("a root element");
        std::string root;
        // The root's name is kept only to match its end tag, so any valid name is accepted. Its
        // attributes are parsed but ignored, hence the null type pointer.
        if (!StartTag(root, nullptr))
            return false;
        // Must be tested before the first field is read, since each start tag overwrites the flag.
        // A self-closed root is an empty record.
        if (!_selfClosed) {
            std::set<std::string> seen;
            while (true) {
                if (!Misc())
                    return false;
                // Tested before "<", because an end tag begins with that character too and would
                // otherwise be read as a field.
                if (Peek("</")) {
                    if (!EndTag(root))
                        return false;
                    break;
                }
                if (!Peek("<"))
                    return Fail("a field element or </" + root + ">");
                if (!Field(record, seen))
                    return false;
            }
        }
        if (!Misc())
            return false;
        // Refuses leftovers such as a second root element or stray text after the first.
        if (_at != _text.size())
            return Fail("the end of the document");
        return true;
    }

    bool Fail(const std::string& expected) {
        std::size_t line = 1;
        for (std::size_t i = 0; i < _at && i < _text.size(); ++i)
            line += _text[i] == '\n' ? 1 : 0;
        if (_error.empty())
            _error = "XML: expected " + expected + " at line " + std::to_string(line);
        return false;
    }
    // substr throws when its start lies past the end, so the cursor must never exceed the text
    // size. At exactly the end it yields an empty view and the comparison is simply false.
    bool Peek(std::string_view what) const { return _text.substr(_at, what.size()) == what; }
    bool Expect(std::string_view what) {
        if (!Peek(what))
            return Fail("\"" + std::string(what) + "\"");
        _at += what.size();
        return true;
    }
    void SkipSpace() {
        while (_at < _text.size() &&
               (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r'))
            ++_at;
    }
    // White space and comments between elements. Every other markup declaration is refused:
    // a DOCTYPE is where entities would be declared.
    bool Misc() {
        while (true) {
            SkipSpace();
            if (Peek("<!--")) {
                // The search starts after the four opening characters, so the dashes in "<!-->"
                // cannot also serve as the closing ones.
                auto end = _text.find("-->", _at + 4);
                if (end == std::string_view::npos)
                    return Fail("the end of a comment");
                _at = end + 3;
            } else if (Peek("<!")) {
                return Fail("an element (document type declarations, entities and CDATA are not accepted)");
            } else if (Peek("<?")) {
                return Fail("an element (processing instructions are not accepted)");
            } else {
                return true;
            }
        }
    }
    // The cursor must already stand on "<?xml". The version and encoding inside are skipped, not
    // interpreted.
    bool Declaration() {
        _at += 5;  // "<?xml"
        auto end = _text.find("?>", _at);
        if (end == std::string_view::npos)
            return Fail("the end of the XML declaration");
        std::string_view body = _text.substr(_at, end - _at);
        // A "<" here means the declaration was never closed and the "?>" found belongs to
        // something later; accepting it would silently skip the markup between.
        if (body.find('<') != std::string_view::npos)
            return Fail("the end of the XML declaration");
        _at = end + 2;
        return true;
    }
    // Stops at the first character a name cannot hold. A colon is such a character, so prefixed
    // names like "a:b" fail at the caller's next step.
    bool Name(std::string& name) {
        std::size_t start = _at;
        while (_at < _text.size() && IsNameChar(_text[_at]))
            ++_at;
        name = std::string(_text.substr(start, _at - start));
        if (name.empty() || !IsNameStart(name.front()))
            return Fail("a name");
        return true;
    }
    // Reads <name attr="value" ...> or <name .../>; `type` receives the type attribute if asked.
    bool StartTag(std::string& name, std::string* type) {
        if (!Expect("<") || !Name(name))
            return false;
        std::set<std::string> attributes;
        while (true) {
            SkipSpace();
            if (Peek("/>")) {
                _at += 2;
                _selfClosed = true;
                return true;
            }
            if (Peek(">")) {
                ++_at;
                _selfClosed = false;
                return true;
            }
            std::string attribute;
            if (!Name(attribute))
                return false;
            // insert reports false in .second when the name is already there, so a second type
            // attribute is refused instead of replacing the first.
            if (!attributes.insert(attribute).second)
                return Fail("no repeated attribute \"" + attribute + "\"");
            SkipSpace();
            if (!Expect("="))
                return false;
            SkipSpace();
            // The bounds check comes first; at the end of the text the '\0' stands in and fails
            // the quote test below.
            char quote = _at < _text.size() ? _text[_at] : '\0';
            if (quote != '"' && quote != '\'')
                return Fail("a quoted attribute value");
            ++_at;
            // Searches for the same quote that opened the value, so the other kind may appear
            // inside it.
            auto end = _text.find(quote, _at);
            if (end == std::string_view::npos)
                return Fail("the end of an attribute value");
            std::string value;
            if (!Unescape(_text.substr(_at, end - _at), value))
                return false;
            _at = end + 1;
            if (type && attribute == "type")
                *type = value;
        }
    }
    bool EndTag(const std::string& name) {
        std::string closing;
        if (!Expect("</") || !Name(closing))
            return false;
        if (closing != name)
            return Fail("</" + name + ">");
        SkipSpace();
        return Expect(">");
    }
    // Decodes in a single pass and never rescans its output: "&amp;lt;" becomes the text "&lt;",
    // not "<". On refusal `out` may hold a partial value, which the callers do not use.
    bool Unescape(std::string_view raw, std::string& out) {
        out.clear();
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            char c = raw[i];
            if (c == '<')
                return Fail("no \"<\" inside a value");
            if (c != '&') {
                out += c;
                continue;
            }
            auto end = raw.find(';', i);
            if (end == std::string_view::npos)
                return Fail("the end of an entity reference");
            std::string_view entity = raw.substr(i + 1, end - i - 1);
            if (entity == "lt") {
                out += '<';
            } else if (entity == "gt") {
                out += '>';
            } else if (entity == "amp") {
                out += '&';
            } else if (entity == "quot") {
                out += '"';
            } else if (entity == "apos") {
                out += '\'';
            } else if (entity.size() > 1 && entity[0] == '#') {
                // Only a lower-case "x" marks hexadecimal: "#x41" and "#65" both give "A", while
                // "#X41" is parsed as decimal and fails on the "X".
                bool hex = entity[1] == 'x';
                std::string_view digits = entity.substr(hex ? 2 : 1);
                std::uint32_t code = 0;
                auto result =
                    std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                // These are the characters XML 1.0 permits. Zero is not among them, nor are the
                // surrogates 0xD800 to 0xDFFF.
                bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                               (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                               (code >= 0x10000 && code <= 0x10FFFF);
                // from_chars stops quietly at the first foreign character, so "12a" parses as 12;
                // comparing the end pointer is what catches it. Overflow shows up in ec.
                if (digits.empty() || result.ec != std::errc() ||
                    result.ptr != digits.data() + digits.size() || !allowed)
                    return Fail("a valid character reference");
                AppendUtf8(out, code);
            } else {
                return Fail("one of the predefined entities (custom entities are not accepted)");
            }
            // Moves to the ";" and the loop's own increment steps past it.
            i = end;
        }
        return true;
    }
    bool Field(nlohmann::json& record, std::set<std::string>& seen) {
        std::string type;
        std::string name;
        if (!StartTag(name, &type))
            return false;
        // Without this check a repeated field would silently overwrite the earlier one through
        // record[name].
        if (!seen.insert(name).second)
            return Fail("no repeated field \"" + name + "\"");
        std::string text;
        if (!_selfClosed) {
            // The value runs up to the next "<". If that is not an end tag, a nested element or a
            // comment inside the value is refused.
            auto end = _text.find('<', _at);
            if (end == std::string_view::npos)
                return Fail("</" + name + ">");
            if (!Unescape(_text.substr(_at, end - _at), text))
                return false;
            _at = end;
            if (!Peek("</"))
                return Fail("</" + name + "> (records are flat)");
            if (!EndTag(name))
                return false;
        }
        // record[name] inserts a null member before the value is parsed. That does no harm on
        // failure, as the whole record is then discarded.
        return Value(name, type, text, record[name]);
    }
    // Matches type names exactly, including case. A self-closed field arrives with empty text,
    // which suits string and null but not bool or uint.
    bool Value(const std::string& name, const std::string& type, const std::string& text,
               nlohmann::json& out) {
        auto bad = [&] { return Fail("a " + type + " value for \"" + name + "\""); };
        if (type == "string") {
            out = text;
            return true;
        }
        if (type == "base64") {
            auto bytes = Base64::DecodeBytes(text);
            if (!bytes)
                return bad();
            out = std::move(bytes).Value();
            return true;
        }
        if (type == "null") {
            if (!text.empty())
                return bad();
            out = nullptr;
            return true;
        }
        if (type == "bool") {
            if (text != "true" && text != "false")
                return bad();
            out = text == "true";
            return true;
        }
        if (type == "int") {
            auto value = InvariantNumber::ParseLong(text);
            if (!value)
                return bad();
            out = *value;
            return true;
        }
        if (type == "uint") {
            std::uint64_t value = 0;
            // Stricter than the int branch: no sign or white space is taken, so "+5" and " 5" are
            // refused. It covers values above the signed range, up to 18446744073709551615.
            auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
                return bad();
            out = value;
            return true;
        }
        if (type == "double") {
            auto value = InvariantNumber::ParseDouble(text);
            if (!value)
                return bad();
            out = *value;
            return true;
        }
        // A field without a type attribute also ends here, since its type is still empty.
        return Fail("a known type for \"" + name + "\" (int, uint, double, bool, string, base64, null)");
    }

    std::string_view _text;
    std::size_t _at = 0;
    bool _selfClosed = false;
    std::string _error;
};

}  // namespace

Engine::Result<std::string> FlatXml::Write(const nlohmann::json& record, std::string_view rootName) {
    using Written = Engine::Result<std::string>;
    if (!IsName(rootName))
        return Written::Failure("XML: \"" + std::string(rootName) + "\" is not an element name");
    if (!record.is_object())
        return Written::Failure("XML: only records (JSON objects) have an XML form");
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + std::string(rootName) + ">\n";
    // nlohmann's default object is sorted by key, so fields come out in name order, not in the
    // order the type declares them.
    for (const auto& [name, value] : record.items()) {
        if (!IsName(name))
            return Written::Failure("XML: the field \"" + name + "\" is not an element name");
        std::string type;
        std::string text;
        switch (value.type()) {
            case nlohmann::json::value_t::null:
                out += "  <" + name + " type=\"null\"/>\n";
                // Skips the shared append after the switch; a null is already complete as a
                // self-closed element.
                continue;
            case nlohmann::json::value_t::boolean:
                type = "bool";
                text = value.get<bool>() ? "true" : "false";
                break;
            case nlohmann::json::value_t::number_integer:
                type = "int";
                text = InvariantNumber::FormatLong(value.get<std::int64_t>());
                break;
            // Kept apart from int because a value above the signed 64-bit maximum would not
            // survive the conversion to int64.
            case nlohmann::json::value_t::number_unsigned:
                type = "uint";
                text = std::to_string(value.get<std::uint64_t>());
                break;
            case nlohmann::json::value_t::number_float:
                type = "double";
                text = InvariantNumber::FormatDouble(value.get<double>());
                break;
            case nlohmann::json::value_t::string: {
                const auto& s = value.get_ref<const std::string&>();
                if (CarriesAsText(s)) {
                    type = "string";
                    text = Escape(s);
                } else {
                    type = "base64";
                    text = Base64::EncodeTo64(s);
                }
                break;
            }
            // Arrays, objects and nlohmann's binary values land here, and the text built so far is
            // abandoned.
            default:
                return Written::Failure("XML: the field \"" + name +
                                        "\" is not a scalar; only flat records have an XML form");
        }
        out += "  <" + name + " type=\"" + type + "\">" + text + "</" + name + ">\n";
    }
    out += "</" + std::string(rootName) + ">\n";
    return Written::Success(std::move(out));
}

// The temporary reader lives until the full expression ends, and its result owns its data, so
// `text` is needed only during the call.
Engine::Result<nlohmann::json> FlatXml::Read(std::string_view text) {
    return Reader(text).Document();
}

}  // namespace Common
