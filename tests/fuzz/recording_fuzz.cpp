// libFuzzer target: a recording read as --replay reads one, then replayed against the test
// scenes for a few frames. Every line of a recording carries a checksum of the file so far,
// which random bytes almost never match: the input is read as it is, then again with its
// checksums put right (any " #…" mark at a line's end replaced), which reaches the lines' words
// and the replay.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/session/Game.h"
#include "app/HeadlessRun.h"
#include "app/session/RecordingFormat.h"
#include "app/session/RecordingReader.h"
#include "tests/support/TestComponents.h"

namespace {
constexpr long long kMaxFrames = 120;

std::string withChecksums(const std::string& text) {
    std::string out;
    uint32_t crc = 0;
    for (size_t from = 0; from < text.size();) {
        size_t nl = text.find('\n', from);
        const bool whole = nl != std::string::npos;
        std::string body = text.substr(from, whole ? nl - from : std::string::npos);
        from = whole ? nl + 1 : text.size();
        if (const size_t mark = body.rfind(" #"); mark != std::string::npos && body.size() - mark == 10) body.resize(mark);
        crc = recording::crcAfterLine(crc, body);
        out += body + " #" + recording::hex(crc) + (whole ? "\n" : "");
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    std::string error;
    RecordingReader::fromText("fuzz.rec", raw, error);
    std::unique_ptr<RecordingReader> reader = RecordingReader::fromText("fuzz.rec", withChecksums(raw), error);
    if (!reader) return 0;
    // The replay's options, without its notes on stderr.
    GameOptions options;
    options.sceneFolders = {BUSYDAY_TEST_SCENES};
    options.extraTypes = &testComponentTypes();
    options.seed = reader->start().seed;
    options.rewardedAvailable = reader->start().rewardedAvailable;
    Game game(options);
    game.restoreProgress(reader->start());
    if (!game.engine().loadScene(reader->start().firstScene, &error)) return 0;
    RecordedFrame frame;
    for (long long i = 0; i < kMaxFrames && reader->next(frame, error); ++i) game.frame(replayInputs(game, frame));
    return 0;
}
