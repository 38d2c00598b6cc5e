/*
 * Builds a Data tree while nlohmann's parser walks the text. Each value goes into the place slot()
 * picks: the root, a new array item, or the member that key() has just added. stack_ holds the
 * open containers, innermost last, so opening one pushes and ending one pops. A callback that
 * returns false ends the parse, and parseJson then hands back an error text instead of the tree.
 */
#include "engine/core/JsonData.h"

#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"

namespace {
// "line L, column C" of the byte at `position` (counted from 1).
std::string where(const std::string& text, size_t position) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < position && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else { ++col; }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Where the text first opens one level more than the limit (counted from 1); the parser does
// not tell where a refused value starts.
size_t tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits::kJsonDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

class DataBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DataBuilder(const std::string& text) : text_(text) {}
    Data root;
    std::string error;

    bool null() override { return value(Data{}); }
    bool boolean(bool b) override { return value(Data::ofBool(b)); }
    // Numbers are kept as doubles, so integers beyond 2^53 may be rounded.
    bool number_integer(number_integer_t n) override { return value(Data::ofNumber(static_cast<double>(n))); }
    bool number_unsigned(number_unsigned_t n) override { return value(Data::ofNumber(static_cast<double>(n))); }
    bool number_float(number_float_t n, const string_t&) override { return value(Data::ofNumber(n)); }
    bool string(string_t& s) override { return value(Data::ofString(std::move(s))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Data::object()); }
    bool key(string_t& k) override {
        // The empty value is a placeholder for the next event to fill; a repeated key adds another
        // member.
        stack_.back()->members.emplace_back(std::move(k), Data{});
        return true;
    }
    bool end_object() override { stack_.pop_back(); return true; }
    bool start_array(std::size_t) override { return open(Data::array()); }
    bool end_array() override { stack_.pop_back(); return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        auto cut = what.find("syntax error");
        error = where(text_, position) + ": " + (cut == std::string::npos ? what : what.substr(cut));
        return false;
    }

private:
    Data* slot() {
        if (stack_.empty()) return &root;
        Data* top = stack_.back();
        if (top->kind == Data::Kind::Array) {
            top->items.emplace_back();
            return &top->items.back();
        }
        return &top->members.back().second;
    }
    bool value(Data d) { *slot() = std::move(d); return true; }
    bool open(Data d) {
        // 512 open containers are allowed; the 513th is refused before anything is stored.
        if (stack_.size() >= static_cast<size_t>(limits::kJsonDepth)) {
            error = where(text_, tooDeepAt(text_)) + ": nested deeper than " + std::to_string(limits::kJsonDepth) + " levels";
            return false;
        }
        Data* s = slot();
        *s = std::move(d);
        stack_.push_back(s);
        return true;
    }
    const std::string& text_;
    // These pointers stay good because only the innermost open container grows; the vectors of its
    // ancestors stand still until it closes.
    std::vector<Data*> stack_;
};
}  // namespace

JsonResult parseJson(const std::string& text) {
    DataBuilder b(text);
    JsonResult r;
    // The last argument is strict mode: text after the value is an error.
    r.ok = nlohmann::json::sax_parse(text, &b, nlohmann::json::input_format_t::json, true);
    if (r.ok) r.data = std::move(b.root);
    else r.error = b.error.empty() ? "malformed JSON" : b.error;
    return r;
}
