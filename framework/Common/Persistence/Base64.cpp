/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Both
 * directions collect a group in the low 24 bits of an integer, first byte highest, and cut it into
 * six-bit or eight-bit pieces. Decoding is strict and reports the first problem as a failed
 * Result; empty input gives an empty result both ways.
 */
#include "framework/Common/Persistence/Base64.h"

#include "engine/core/Utf8.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Common {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of Alphabet, computed at compile time: 'A' maps to 0 and '/' to 63, while bytes
// outside the alphabet, '=' among them, stay at -1.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

// The six bits of `c`, or -1 for a character outside the alphabet.
int Sextet(char c) {
    // Without the cast, a byte above 127 would be a negative index where char is signed.
    return DecodeTable[static_cast<unsigned char>(c)];
}

}  // namespace

std::string Base64::EncodeTo64(std::string_view toEncode) {
    std::string out;
    // The exact output size, rounded up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8
    // characters.
    out.reserve((toEncode.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto byte = [&toEncode](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(toEncode[at]));
    };
    for (; i + 3 <= toEncode.size(); i += 3) {
        std::uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += Alphabet[(group >> 6) & 63];
        out += Alphabet[group & 63];
    }
    std::size_t rest = toEncode.size() - i;
    // One byte left fills two characters: "M" (77) gives the values 19 and 16, hence "TQ==". Two
    // bytes fill three: "Ma" gives "TWE=".
    if (rest == 1) {
        std::uint32_t group = byte(i) << 16;
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8);
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += Alphabet[(group >> 6) & 63];
        out += '=';
    }
    return out;
}

Engine::Result<std::string> Base64::DecodeFrom64(std::string_view toDecode) {
    auto bytes = DecodeBytes(toDecode);
    if (!bytes)
        return bytes;
    // Sanitize can replace bytes, so only DecodeBytes returns a non-text payload unchanged.
    return Engine::Result<std::string>::Success(Engine::Utf8::Sanitize(bytes.Value()));
}

Engine::Result<std::string> Base64::DecodeBytes(std::string_view toDecode) {
    using Decoded = Engine::Result<std::string>;
    if (toDecode.size() % 4 != 0)
        return Decoded::Failure("Base64: the length " + std::to_string(toDecode.size()) +
                                " is not a multiple of four");
    std::string bytes;
    bytes.reserve(toDecode.size() / 4 * 3);
    for (std::size_t i = 0; i < toDecode.size(); i += 4) {
        // Only the end of the last group may hold padding; an '=' elsewhere reaches Sextet and
        // fails as an invalid character.
        const bool last = i + 4 == toDecode.size();
        std::size_t padding = 0;
        if (last) {
            if (toDecode[i + 3] == '=')
                padding = toDecode[i + 2] == '=' ? 2 : 1;
        }
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4 - padding; ++k) {
            const int sextet = Sextet(toDecode[i + k]);
            if (sextet < 0)
                return Decoded::Failure("Base64: invalid character at position " + std::to_string(i + k));
            // The first character lands in bits 18 to 23, the fourth in bits 0 to 5.
            group |= static_cast<std::uint32_t>(sextet) << (18 - 6 * k);
        }
        // "TQ==" gives 0x4D0000, so the byte 77 with nothing below it; "TR==" gives 0x4D1000, and
        // the leftover bit makes it fail below.
        bytes += static_cast<char>((group >> 16) & 0xff);
        if (padding < 2)
            bytes += static_cast<char>((group >> 8) & 0xff);
        if (padding < 1)
            bytes += static_cast<char>(group & 0xff);
        // Bits below the last whole byte must be zero, so that each text has one encoding.
        if ((padding == 1 && (group & 0xff) != 0) || (padding == 2 && (group & 0xffff) != 0))
            return Decoded::Failure("Base64: stray bits before the padding");
    }
    return Decoded::Success(std::move(bytes));
}

}  // namespace Common
