/*
 * Turns parameters into JSON text by appending to one shared string: each parameter type writes
 * its own member, and the helpers here add separators and quoting.
 */
#include "framework/Firebase/Analytics/FirebaseParameter.h"

#include <fmt/format.h>

namespace Firebase::Analytics {

std::string FirebaseParameter::ToJsonString() const {
    std::string builder;
    ToJson(builder);
    return builder;
}

std::string JoinJson(std::span<const FirebaseParameterPtr> parameters) {
    std::string builder;
    for (const FirebaseParameterPtr& parameter : parameters) {
        if (!parameter)
            continue;
        // The comma depends on what has been written, not on the index, so a leading null entry
        // leaves no stray comma: [null, a, b] gives `a,b`.
        if (!builder.empty())
            builder += ',';
        parameter->ToJson(builder);
    }
    return builder;
}

void FirebaseParameter::AppendQuoted(std::string& builder, std::string_view text) {
    builder += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                builder += "\\\"";
                break;
            case '\\':
                builder += "\\\\";
                break;
            case '\n':
                builder += "\\n";
                break;
            case '\r':
                builder += "\\r";
                break;
            case '\t':
                builder += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    builder += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
                } else {
                    builder += c;
                }
        }
    }
    builder += '"';
}

}  // namespace Firebase::Analytics
