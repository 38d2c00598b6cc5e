#include "engine/core/JsonData.h"

#include <nlohmann/json.hpp>

namespace {
class DataBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DataBuilder(const std::string& text) : text_(text) {}
    Data root;
    std::string error;

    bool null() override { return value(Data{}); }
    bool boolean(bool b) override { return value(Data::ofBool(b)); }
    bool number_integer(number_integer_t n) override { return value(Data::ofNumber(static_cast<double>(n))); }
    bool number_unsigned(number_unsigned_t n) override { return value(Data::ofNumber(static_cast<double>(n))); }
    bool number_float(number_float_t n, const string_t&) override { return value(Data::ofNumber(n)); }
    bool string(string_t& s) override { return value(Data::ofString(std::move(s))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Data::object()); }
    bool key(string_t& k) override {
        stack_.back()->members.emplace_back(std::move(k), Data{});
        return true;
    }
    bool end_object() override { stack_.pop_back(); return true; }
    bool start_array(std::size_t) override { return open(Data::array()); }
    bool end_array() override { stack_.pop_back(); return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < position && i < text_.size(); ++i) {
            if (text_[i] == '\n') { ++line; col = 1; } else { ++col; }
        }
        std::string what = ex.what();
        auto cut = what.find("syntax error");
        error = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " +
                (cut == std::string::npos ? what : what.substr(cut));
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
        Data* s = slot();
        *s = std::move(d);
        stack_.push_back(s);
        return true;
    }
    const std::string& text_;
    std::vector<Data*> stack_;
};
}  // namespace

JsonResult parseJson(const std::string& text) {
    DataBuilder b(text);
    JsonResult r;
    r.ok = nlohmann::json::sax_parse(text, &b, nlohmann::json::input_format_t::json, true);
    if (r.ok) r.data = std::move(b.root);
    else r.error = b.error.empty() ? "malformed JSON" : b.error;
    return r;
}
