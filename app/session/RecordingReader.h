#pragma once
// Reads a recording (app/Recording.h) back, a frame at a time, in memory bounded by one line
// however long the file is. Opening walks the whole file once, so a recording that is not
// one, is damaged or cut short is refused with one line naming the file and the frame before
// any of it plays; the frames then come again from the start, checked again as they are read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/Recording.h"

class RecordingReader {
public:
    // Where the bytes come from: a file, or text in memory.
    class Source {
    public:
        virtual ~Source() = default;
        // Up to `size` bytes into `to`; 0 at the end, -1 (errno set) when they cannot be read.
        virtual long read(char* to, size_t size) = 0;
        virtual bool rewind() = 0;
    };

    // Null, with the line to print in `error`, when the file cannot be replayed.
    static std::unique_ptr<RecordingReader> open(const std::string& file, std::string& error);
    // The same for a recording held as text, named `name` in the messages.
    static std::unique_ptr<RecordingReader> fromText(const std::string& name, std::string text, std::string& error);
    ~RecordingReader();

    const RecordingStart& start() const { return start_; }
    long long frames() const { return frames_; }  // how many the file holds

    // The next frame; false after the last (error empty) or, when the file changed since it
    // was opened, with the line naming where (error set).
    bool next(RecordedFrame& frame, std::string& error);

private:
    class Lines;
    RecordingReader(std::string name, std::unique_ptr<Source> source);
    static std::unique_ptr<RecordingReader> check(std::unique_ptr<RecordingReader> r, std::string& error);
    bool readStart(std::string& error);
    // 1 a frame, 0 the end line, -1 a fault (error set).
    int readFrame(RecordedFrame* frame, std::string& error);

    std::string name_;
    std::unique_ptr<Lines> lines_;
    RecordingStart start_;
    long long frames_ = 0;
    long long read_ = 0;  // frames given by next()
    std::vector<std::string_view> words_;  // of the line being read
    bool ended_ = false;
};
