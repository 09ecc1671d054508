#pragma once
// A streaming XML scanner for the parts of a workbook, bounded whatever the
// file holds: it reads its input a chunk at a time, keeps at most one tag
// (or comment) and one kept text in memory, and stops with a reason at the
// first thing no workbook this program reads could hold (a tag longer than
// kMostTagBytes, nesting deeper than kMostDepth, more than kMostAttributes
// on one element, a document type with its entities) or at the first fault
// of the XML itself. Time stays linear in the input's size.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

class XmlScanner {
public:
    // Copies up to `size` bytes of the part into `into`; the count, 0 at the
    // part's end, negative when the part cannot be read.
    using Source = std::function<long(char* into, std::size_t size)>;

    static constexpr std::size_t kMostTagBytes = 64 << 10;
    static constexpr int kMostDepth = 32;
    static constexpr std::size_t kMostAttributes = 64;

    enum class Token { Start, End, Text, Eof, Error };

    // `part` names the part in the reasons.
    XmlScanner(Source source, std::string part, int language)
        : source_(std::move(source)), part_(std::move(part)), language_(language) {
        open_.reserve(kMostDepth);
    }

    // The next token. An element without content (<c/>) gives its Start and
    // then its End. After Error or Eof every call gives the same again.
    Token next();

    // The element of the last Start or End, without its namespace prefix.
    std::string_view name() const { return local_name_; }
    // Elements open around the last token, the root being 1.
    int depth() const { return static_cast<int>(open_.size()); }
    // The value of the last Start's attribute of that local name, entities
    // replaced; false when it has none (or it is not proper XML, which
    // next() reports).
    bool attribute(std::string_view local, std::string& value) const;

    // The text of the last Text token (entities replaced, CDATA included),
    // at most `most_text` bytes of it: a longer run of text sets
    // text_too_long() instead of growing. Text tokens end at the next tag.
    void keep_text_up_to(std::size_t most_text) { most_text_ = most_text; }
    const std::string& text() const { return text_; }
    bool text_too_long() const { return text_too_long_; }

    // Why the scan stopped at Error, in the language given; the line where
    // the last token began.
    const std::string& problem() const { return problem_; }
    int line() const { return token_line_; }
    // Whether the Error came from the source rather than from the XML.
    bool source_failed() const { return source_failed_; }

private:
    bool fill();
    Token fail(std::string problem);
    Token fail_with(std::string_view key, const std::vector<std::pair<std::string, std::string>>& values = {});
    bool ensure(std::size_t bytes);
    std::optional<Token> markup();
    Token start_or_end_tag(std::size_t end);
    Token text_run();
    bool append_entity(std::string_view entity, std::string& to) const;
    bool decode(std::string_view raw, std::string& to) const;
    bool add_text(std::string_view raw);
    bool find_ahead(std::string_view terminator, std::size_t& found);
    Token unterminated();
    void consume(std::size_t bytes);

    Source source_;
    std::string part_;
    int language_;
    std::string buffer_;
    std::size_t at_ = 0;
    bool source_done_ = false;
    bool bom_checked_ = false;

    std::vector<std::string> open_;  // qualified names of the open elements
    bool seen_root_ = false;
    bool pending_end_ = false;       // the End of an element without content
    std::string_view local_name_;
    std::string last_name_;
    std::vector<std::pair<std::string_view, std::string_view>> attributes_;  // local name, raw value

    std::size_t most_text_ = 0;
    std::string text_;
    bool text_too_long_ = false;

    Token stopped_ = Token::Text;  // Eof or Error once the scan is over
    std::string problem_;
    bool source_failed_ = false;
    int line_ = 1;        // where the scan stands
    int token_line_ = 1;  // where the last token began
};

}  // namespace velorin
