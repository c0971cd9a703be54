#include "engine/reflect/json_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/reflect/json_excerpt.h"
#include "engine/reflect/readable_file.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The library's own document builder, with the nesting counted as it grows: a limit reached
// stops the parse there, before a deep document exists to be walked recursively. Faults are
// kept rather than thrown, with the byte where the parser stood.
class LimitedBuilder {
  public:
    explicit LimitedBuilder(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool key(Json::string_t& v) { return dom_.key(v); }

    bool start_object(std::size_t size) {
        arrayRuns_.push_back(0);
        if (static_cast<int>(arrayRuns_.size()) > JsonReader::MaxObjectDepth) {
            return Limit("objects nest deeper than " + std::to_string(JsonReader::MaxObjectDepth) +
                         " levels");
        }
        return dom_.start_object(size);
    }
    bool end_object() {
        arrayRuns_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t size) {
        if (arrayRuns_.empty()) {
            arrayRuns_.push_back(0);
        }
        if (++arrayRuns_.back() > JsonReader::MaxValueDepth) {
            return Limit("lists nest deeper than " + std::to_string(JsonReader::MaxValueDepth) +
                         " levels");
        }
        return dom_.start_array(size);
    }
    bool end_array() {
        --arrayRuns_.back();
        return dom_.end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t byte, const std::string&, const Exception& e) {
        byte_ = byte;
        fault_ = e.what();
        return false;
    }

    const std::string& fault() const { return fault_; }
    std::size_t byte() const { return byte_; }
    bool limited() const { return limited_; }

  private:
    bool Limit(std::string what) {
        limited_ = true;
        fault_ = std::move(what);
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    // For each open object (and the top level), how many lists are open inside it.
    std::vector<int> arrayRuns_;
    std::string fault_;
    std::size_t byte_ = 0;
    bool limited_ = false;
};

std::string LineAndColumn(const std::string& text, std::size_t byte) {
    // As the library counts: the column of the last character read.
    std::size_t line = 1;
    std::size_t column = 0;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return "at line " + std::to_string(line) + ", column " +
           std::to_string(std::max<std::size_t>(column, 1));
}

// The library says "[json.exception.parse_error.101] parse error at line 3, column 5: ...; last
// read: '<the text read>'"; a designer needs what comes after the place, and of the text read,
// which may be a whole long string, an excerpt.
std::string Reason(const std::string& what) {
    const std::size_t colon = what.find(": ");
    const std::size_t bracket = what.find("] ");
    std::string reason = what;
    if (what.find("parse error") != std::string::npos && colon != std::string::npos) {
        reason = what.substr(colon + 2);
    } else if (bracket != std::string::npos) {
        reason = what.substr(bracket + 2);
    }
    const std::string marker = "last read: ";
    if (const std::size_t at = reason.find(marker); at != std::string::npos) {
        reason = reason.substr(0, at + marker.size()) + Excerpt(reason.substr(at + marker.size()));
    }
    return reason;
}

}  // namespace

Result<nlohmann::ordered_json> JsonReader::ReadFile(const std::string& file) {
    if (const Status readable = CheckReadableFile(file); !readable) {
        return Fail(readable.error());
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        return Fail(file + ": cannot be read");
    }
    return Parse(text.str(), file);
}

Result<nlohmann::ordered_json> JsonReader::Parse(const std::string& text, const std::string& file) {
    Json document;
    LimitedBuilder builder(document);
    try {
        if (Json::sax_parse(text, &builder)) {
            return document;
        }
    } catch (const Json::exception& e) {
        return Fail(file + ": malformed JSON: " + Reason(e.what()));
    }
    if (builder.limited()) {
        return Fail(file + ": " + builder.fault());
    }
    return Fail(file + ": malformed JSON " + LineAndColumn(text, builder.byte()) + ": " +
                Reason(builder.fault()));
}

}  // namespace engine
