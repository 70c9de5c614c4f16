#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Common {

// The XML form of a flat record: one element per field, each with a type attribute, under one
// root element:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <UserData>
//     <guid type="string">3f2b...</guid>
//     <version type="int">3</version>
//     <hasStopAd type="bool">false</hasStopAd>
//   </UserData>
//
// Types: int, uint, double (invariant text), bool, string, base64 (a string that XML cannot carry
// as text: control characters or bytes that are not UTF-8) and null.
//
// The reader takes only what the writer produces, plus white space and comments: it refuses any
// document type declaration, entity other than the five predefined ones and character references,
// CDATA, processing instruction and nested element, so a file can neither expand entities nor
// name a type to create. A refusal says what was expected and where.
class FlatXml {
public:
    FlatXml() = delete;

    // `record` must be an object whose members are scalars (no arrays or objects) with names
    // that are XML names.
    static Engine::Result<std::string> Write(const nlohmann::json& record, std::string_view rootName);
    static Engine::Result<nlohmann::json> Read(std::string_view text);
};

}  // namespace Common
