/*
 * Checks a WAV file and measures it without decoding its samples. LoadWav limits the size, reads
 * the bytes and hands them to FromWavBytes, which walks the RIFF chunks for the format and the
 * sample data. The clip is built only after the checks have passed, and it takes over the whole
 * file image, headers included. Length then follows from the frame count and the rate.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {

namespace {

constexpr std::uintmax_t MaxWavBytes = 64u * 1024u * 1024u;

// Assembles a little-endian value byte by byte, so alignment and the machine's byte order do not
// matter: 44 AC 00 00 gives 44100. The caller must make sure that at + 3 lies inside the buffer.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

float AudioClip::Length() const {
    return _frequency > 0 ? static_cast<float>(static_cast<double>(_frames) / _frequency) : 0.0f;
}

Result<std::shared_ptr<AudioClip>> AudioClip::LoadWav(const std::filesystem::path& path) {
    using Out = Result<std::shared_ptr<AudioClip>>;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return Out::Failure(fmt::format("{0}: cannot be read ({1})", path.string(), error.message()));
    if (size > MaxWavBytes)
        return Out::Failure(
            fmt::format("{0}: too large for a sound effect ({1} bytes)", path.string(), size));
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Out::Failure(fmt::format("{0}: cannot be read", path.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto clip = FromWavBytes(path.stem().string(), std::move(bytes));
    if (!clip)
        return Out::Failure(fmt::format("{0}: {1}", path.string(), clip.Error()));
    return clip;
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromWavBytes(std::string name,
                                                           std::vector<std::uint8_t> bytes) {
    using Out = Result<std::shared_ptr<AudioClip>>;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Out::Failure("not a WAV file");
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    // -1 means no data chunk was met, which differs from an empty one: size 0 is accepted and
    // gives a clip of zero frames.
    std::int64_t dataBytes = -1;
    // Walk the chunks; sizes come from the file, so every step is checked against its end.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t chunkSize = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the buffer, so the subtraction cannot wrap.
        if (chunkSize > bytes.size() - body && std::memcmp(bytes.data() + at, "data", 4) != 0)
            return Out::Failure("a chunk runs past the end of the file");
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (chunkSize < 16)
                return Out::Failure("the format chunk is too short");
            const std::uint16_t format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            frequency = static_cast<int>(Read32(bytes, body + 4));
            bits = Read16(bytes, body + 14);
            if (format != 1)
                return Out::Failure("only uncompressed PCM is read");
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A truncated last chunk keeps what is there.
            dataBytes = std::min<std::int64_t>(chunkSize, static_cast<std::int64_t>(bytes.size() - body));
            // Nothing after the data is looked at, so the format chunk must come first; otherwise
            // channels is still 0 and the range check below refuses the file.
            break;
        }
        // Chunks are padded to an even length that their size field does not count: a 5-byte body
        // at 20 puts the next header at 26.
        at = body + chunkSize + (chunkSize & 1u);
    }
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || frequency < 1000 || frequency > 192000)
        return Out::Failure("needs 8- or 16-bit PCM, mono or stereo, 1 to 192 kHz");
    if (dataBytes < 0)
        return Out::Failure("has no data chunk");
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_frequency = frequency;
    // The divisor is the bytes per frame: 16-bit stereo takes 2 * 16 / 8 = 4, so 176400 bytes make
    // 44100 frames. An incomplete last frame is not counted.
    clip->_frames = dataBytes / (channels * bits / 8);
    clip->_bytes = std::move(bytes);
    return Out::Success(std::move(clip));
}

}  // namespace Engine
