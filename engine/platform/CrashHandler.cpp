/*
 * Writes a text report when the process receives one of five fatal signals, then lets that signal
 * end it. Normal code edits a mutex-guarded map of metadata, and each edit renders the whole map
 * into a plain byte block. The signal handler takes no lock and reads only the block last
 * published, the directory stored by Install and the stack of the crashing thread. Install must
 * have succeeded before a crash leaves a report; metadata may be set before or after it. Finished
 * reports are found again by listing a directory.
 */
#include "engine/platform/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>

namespace Engine {
namespace {

constexpr std::array<int, 5> FatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The 3 bytes per entry are the colon, the space and the newline Publish adds, so a full map of
// longest entries still fits.
constexpr std::size_t MaxBlockBytes =
    CrashHandler::MaxEntries * (CrashHandler::MaxKeyBytes + CrashHandler::MaxValueBytes + 3);
// WriteReport's path buffers are this plus a margin: the final name adds at most 52 characters (7
// + 20 + 1 + 20 + 4) and a terminator.
constexpr std::size_t MaxDirectoryBytes = 3000;

// Everything the handler reads lives here, allocated before any crash. The metadata is double
// buffered: the main thread fills the idle block, then publishes its index.
struct CrashState {
    char directory[MaxDirectoryBytes + 1] = {};
    std::array<std::array<char, MaxBlockBytes>, 2> blocks{};
    std::array<std::size_t, 2> lengths{};
    std::atomic<int> published{0};
    std::atomic<bool> installed{false};
    // What was registered for each signal before Install, at the same index as in FatalSignals;
    // Uninstall puts it back.
    std::array<struct sigaction, FatalSignals.size()> previous{};
    std::array<char, 64 * 1024> alternateStack{};
};

// Install calls this before registering the handler, so the static is already constructed when a
// signal arrives.
CrashState& State() {
    static CrashState state;
    return state;
}

std::mutex& MetadataMutex() {
    static std::mutex mutex;
    return mutex;
}

// Touched only with MetadataMutex held. Being ordered, it gives the report its lines in key order.
std::map<std::string, std::string, std::less<>>& Metadata() {
    static std::map<std::string, std::string, std::less<>> metadata;
    return metadata;
}

// Line breaks become spaces so that an entry stays on one line of the block: "a\nb" is kept as "a
// b".
std::string Clean(std::string_view text, std::size_t limit) {
    std::string cleaned(text.substr(0, limit));
    std::replace_if(
        cleaned.begin(), cleaned.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return cleaned;
}

// The caller holds MetadataMutex, which keeps two publishers from filling the same idle block.
void Publish() {
    std::string block;
    for (const auto& [key, value] : Metadata())
        block += key + ": " + value + "\n";
    CrashState& state = State();
    const int idle = 1 - state.published.load();
    const std::size_t length = std::min(block.size(), MaxBlockBytes);
    std::memcpy(state.blocks[static_cast<std::size_t>(idle)].data(), block.data(), length);
    state.lengths[static_cast<std::size_t>(idle)] = length;
    // Last, after the bytes and their length are in place: a crash in the middle of the copy still
    // finds the previous block whole.
    state.published.store(idle);
}

// --- Async-signal-safe helpers: no allocation, no locks, no stdio. ---

void WriteText(int fd, const char* text, std::size_t length) {
    // write() may take only part of the text, so the rest is offered again; an error or a zero
    // result drops what remains.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, const char* text) {
    WriteText(fd, text, std::strlen(text));
}

// `value` in decimal into `out` (at least 21 bytes); returns the digits' count.
std::size_t FormatNumber(unsigned long long value, char* out) {
    char reversed[24];
    std::size_t count = 0;
    // Digits come out lowest first: 305 is gathered as 5, 0, 3 and turned round below. Testing
    // after the first pass makes 0 give one digit.
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = reversed[count - 1 - i];
    out[count] = '\0';
    return count;
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

// Appends `text` to the path being built in `path`; false when it does not fit.
bool Append(char* path, std::size_t& length, std::size_t capacity, const char* text) {
    const std::size_t add = std::strlen(text);
    // The extra 1 is the terminator. A text that does not fit leaves path and length as they were.
    if (length + add + 1 > capacity)
        return false;
    std::memcpy(path + length, text, add);
    length += add;
    path[length] = '\0';
    return true;
}

void WriteReport(int signal) {
    CrashState& state = State();
    char finalPath[MaxDirectoryBytes + 128];
    char partPath[MaxDirectoryBytes + 136];
    std::size_t length = 0;
    char number[24];
    // Once a piece does not fit, the && chain skips the later ones, so no report is written under
    // a shortened name.
    bool fits = Append(finalPath, length, sizeof(finalPath), state.directory) &&
                Append(finalPath, length, sizeof(finalPath), "/crash-");
    FormatNumber(static_cast<unsigned long long>(::time(nullptr)), number);
    fits = fits && Append(finalPath, length, sizeof(finalPath), number) &&
           Append(finalPath, length, sizeof(finalPath), "-");
    FormatNumber(static_cast<unsigned long long>(::getpid()), number);
    fits = fits && Append(finalPath, length, sizeof(finalPath), number) &&
           Append(finalPath, length, sizeof(finalPath), ".txt");
    if (!fits)
        return;
    std::size_t partLength = 0;
    // The report grows under a .part name and is renamed only after fsync and close, so the final
    // name never shows a report still being written.
    if (!Append(partPath, partLength, sizeof(partPath), finalPath) ||
        !Append(partPath, partLength, sizeof(partPath), ".part"))
        return;

    const int fd = ::open(partPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    WriteText(fd, "Varnel crash report\nsignal: ");
    FormatNumber(static_cast<unsigned long long>(signal), number);
    WriteText(fd, number);
    WriteText(fd, " (");
    WriteText(fd, SignalName(signal));
    WriteText(fd, ")\n[metadata]\n");
    // Read once, so that the bytes and the length come from the same block.
    const std::size_t block = static_cast<std::size_t>(state.published.load());
    WriteText(fd, state.blocks[block].data(), state.lengths[block]);
    WriteText(fd, "[stack]\n");
    void* frames[64];
    // At most 64 frames are kept. backtrace_symbols_fd then writes straight to the file, where
    // backtrace_symbols would allocate its strings.
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, fd);
    // A report without this line was cut short.
    WriteText(fd, "[end]\n");
    ::fsync(fd);
    ::close(fd);
    ::rename(partPath, finalPath);
}

extern "C" void OnFatalSignal(int signal, siginfo_t*, void*);
// The signal is blocked while its handler runs, so the raise at the end stays pending and takes
// effect, with the default action, once this returns.
extern "C" void OnFatalSignal(int signal, siginfo_t*, void*) {
    const int savedErrno = errno;
    WriteReport(signal);
    // The default action ends the process with this signal, as it would have without us.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    errno = savedErrno;
    ::raise(signal);
}

}  // namespace

bool CrashHandler::Install(const std::filesystem::path& directory) {
    CrashState& state = State();
    const std::string text = directory.string();
    if (text.empty() || text.size() > MaxDirectoryBytes)
        return false;
    std::memcpy(state.directory, text.c_str(), text.size() + 1);
    // A later call only changes the directory. Registering again would store our own handler in
    // `previous`, and Uninstall could no longer restore the earlier ones.
    if (state.installed.load())
        return true;
    {
        std::lock_guard lock(MetadataMutex());
        Publish();
    }
    // The first backtrace() may load the unwinder: done now, not inside the handler.
    void* warmUp[4];
    ::backtrace(warmUp, 4);
    // A stack overflow leaves no stack for the handler: it runs on its own.
    stack_t alternate{};
    alternate.ss_sp = state.alternateStack.data();
    // sigaltstack applies to the calling thread only, so this stack serves the thread that runs
    // Install.
    alternate.ss_size = state.alternateStack.size();
    ::sigaltstack(&alternate, nullptr);
    for (std::size_t i = 0; i < FatalSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = &OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(FatalSignals[i], &action, &state.previous[i]);
    }
    state.installed.store(true);
    return true;
}

void CrashHandler::Uninstall() {
    CrashState& state = State();
    // The exchange lets one call through per installation; others do nothing. Directory and
    // metadata stay for a later Install.
    if (!state.installed.exchange(false))
        return;
    for (std::size_t i = 0; i < FatalSignals.size(); ++i)
        ::sigaction(FatalSignals[i], &state.previous[i], nullptr);
}

bool CrashHandler::Installed() {
    return State().installed.load();
}

void CrashHandler::SetMetadata(std::string_view key, std::string_view value) {
    std::lock_guard lock(MetadataMutex());
    auto& metadata = Metadata();
    std::string cleanKey = Clean(key, MaxKeyBytes);
    if (cleanKey.empty())
        return;
    // When full, a new key is dropped, but one already present can still change its value.
    if (metadata.size() >= MaxEntries && metadata.find(cleanKey) == metadata.end())
        return;
    metadata.insert_or_assign(std::move(cleanKey), Clean(value, MaxValueBytes));
    Publish();
}

void CrashHandler::ClearMetadata() {
    std::lock_guard lock(MetadataMutex());
    Metadata().clear();
    Publish();
}

// Returns the block a report would contain now; the lock keeps Publish from refilling it during
// the copy.
std::string CrashHandler::MetadataText() {
    std::lock_guard lock(MetadataMutex());
    const CrashState& state = State();
    const std::size_t block = static_cast<std::size_t>(state.published.load());
    return std::string(state.blocks[block].data(), state.lengths[block]);
}

std::vector<std::filesystem::path> CrashHandler::Reports(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    // A directory that cannot be opened sets the error and gives an empty list.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Strictly longer than both together, so prefix and suffix cannot overlap and something
        // stands between them.
        if (name.size() > ReportPrefix.size() + ReportSuffix.size() && name.starts_with(ReportPrefix) &&
            name.ends_with(ReportSuffix) && it->is_regular_file(error))
            reports.push_back(it->path());
    }
    // WriteReport puts the time in seconds before the process id, so its names sort oldest first
    // while the times have equally many digits.
    std::sort(reports.begin(), reports.end());
    return reports;
}

}  // namespace Engine
