/*
 * Turns the bytes of one XML part into a stream of start, end and text tokens, pulled one at a
 * time through next(). Bytes come from the source in chunks into one buffer; at_ marks the first
 * unread byte, and what lies before it is dropped when the next chunk is read. Text goes to the
 * run reader, '<' to the markup reader, which passes tags on to a parser that keeps a stack of
 * open qualified names and so checks nesting. Every failure passes through fail(), which makes the
 * stop permanent. Attribute views point into the buffer, so they must be read before next() is
 * called again.
 */
#include "recording/xml_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "texts/messages.h"

namespace velorin {

namespace {

constexpr std::size_t kChunkBytes = 64 << 10;
constexpr std::size_t kMostEntityBytes = 12;  // "&#x10FFFF;" and a little more

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool ends_name(char c) { return is_space(c) || c == '/' || c == '>' || c == '='; }

// Splits at the last colon, so "x:row" gives "row" and a name without a prefix comes back whole.
// The result is a view into the argument, which must outlive it.
std::string_view local_of(std::string_view qualified) {
    const std::size_t colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The caller has already refused surrogates and codes above 0x10FFFF, so four bytes are enough.
// Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(unsigned long code, std::string& to) {
    if (code < 0x80) {
        to += static_cast<char>(code);
    } else if (code < 0x800) {
        to += static_cast<char>(0xC0 | (code >> 6));
        to += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        to += static_cast<char>(0xE0 | (code >> 12));
        to += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        to += static_cast<char>(0xF0 | (code >> 18));
        to += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        to += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

// An empty problem is how a failure of the source is told apart from a fault in the XML. Setting
// stopped_ makes each later next() return Error at once.
XmlScanner::Token XmlScanner::fail(std::string problem) {
    problem_ = std::move(problem);
    stopped_ = Token::Error;
    return stopped_;
}

// The line given is where the current token began, not where the scan stands, so a tag spread over
// several lines is reported at its '<'.
XmlScanner::Token XmlScanner::fail_with(std::string_view key, const std::vector<std::pair<std::string, std::string>>& values) {
    return fail(message_text("compare_reason_xml", language_,
                             {{"part", part_},
                              {"line", std::to_string(token_line_)},
                              {"detail", message_text(key, language_, values)}}));
}

// Appends the next chunk of the source after what is left unread; false at
// the source's end or failure.
bool XmlScanner::fill() {
    if (source_done_) return false;
    // Dropping the consumed bytes keeps the buffer small but shifts the rest: offsets held across
    // a fill() must be relative to at_, and views into the buffer are no longer valid.
    if (at_ > 0) {
        buffer_.erase(0, at_);
        at_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunkBytes);
    const long got = source_(buffer_.data() + old, kChunkBytes);
    // Cuts the buffer back to what really arrived; a negative count is taken as zero here, so a
    // failed read leaves the unread bytes as they were.
    buffer_.resize(old + static_cast<std::size_t>(std::max(got, 0L)));
    if (got < 0) source_failed_ = true;
    if (got <= 0) source_done_ = true;
    return got > 0;
}

// Whether `bytes` unread bytes are there (reading on as needed).
bool XmlScanner::ensure(std::size_t bytes) {
    while (buffer_.size() - at_ < bytes)
        if (!fill()) return false;
    return true;
}

// The bytes must already be in the buffer. Only at_ moves, so views into the consumed bytes stay
// usable until the next fill().
void XmlScanner::consume(std::size_t bytes) {
    line_ += static_cast<int>(std::count(buffer_.begin() + static_cast<std::ptrdiff_t>(at_),
                                         buffer_.begin() + static_cast<std::ptrdiff_t>(at_ + bytes), '\n'));
    at_ += bytes;
}

XmlScanner::Token XmlScanner::next() {
    // Token::Text in stopped_ stands for "still running"; it is never a stopping state.
    if (stopped_ != Token::Text) return stopped_;
    attributes_.clear();
    // Second half of an element such as <c/>: its Start was given by the previous call, and its
    // name is still on the stack. Nothing is read, so line() stays at the tag.
    if (pending_end_) {
        pending_end_ = false;
        last_name_ = std::move(open_.back());
        open_.pop_back();
        local_name_ = local_of(last_name_);
        return Token::End;
    }
    if (!bom_checked_) {
        bom_checked_ = true;
        // Only a mark at the very start is skipped. An input shorter than three bytes makes
        // ensure() false and is scanned as it is.
        if (ensure(3) && buffer_.compare(at_, 3, "\xEF\xBB\xBF") == 0) at_ += 3;
    }
    // Comments and processing instructions are skipped.
    for (;;) {
        token_line_ = line_;
        if (!ensure(1)) {
            // The order matters: a failed source also looks like the end of the input, and would
            // otherwise be reported as an unclosed element.
            if (source_failed_) return fail({});
            if (!open_.empty()) return fail_with("xml_detail_unclosed", {{"name", open_.back()}});
            if (!seen_root_) return fail_with("xml_detail_malformed");
            stopped_ = Token::Eof;
            return stopped_;
        }
        if (buffer_[at_] != '<') return text_run();
        if (const auto token = markup()) return *token;
    }
}

// A run of character data up to the next '<' (or the end).
XmlScanner::Token XmlScanner::text_run() {
    text_.clear();
    text_too_long_ = false;
    bool only_space = true;
    for (;;) {
        const std::string_view rest = std::string_view(buffer_).substr(at_);
        const std::size_t lt = rest.find('<');
        std::string_view raw = rest.substr(0, lt);
        // More input may follow, so an '&' without its ';' is held back. With "a &am" in the
        // buffer, "a " is consumed and "&am" waits until "p;" has joined it. If more than
        // kMostEntityBytes follow without a ';', nothing is held back and decode() refuses the
        // text.
        if (lt == std::string_view::npos && !source_done_) {
            // An entity cut by the chunk's end is taken whole with the next chunk.
            const std::size_t amp = raw.rfind('&');
            if (amp != std::string_view::npos && raw.find(';', amp) == std::string_view::npos &&
                raw.size() - amp <= kMostEntityBytes)
                raw = raw.substr(0, amp);
        }
        if (only_space) only_space = std::all_of(raw.begin(), raw.end(), is_space);
        if (!add_text(raw)) return fail_with("xml_detail_malformed");
        consume(raw.size());
        if (lt != std::string_view::npos) break;
        if (!fill()) {
            if (source_failed_) return fail({});
            // At the source's end a held-back '&' may still be unread. The loop then runs once
            // more with source_done_ set, so the piece is no longer held back and decode() judges
            // it.
            if (at_ == buffer_.size()) break;
        }
    }
    // Outside the root only white space may stand, and it still gives a Text token. The test is on
    // the raw bytes, so a space written as an entity there is refused too.
    if (open_.empty() && !only_space) return fail_with("xml_detail_malformed");
    return Token::Text;
}

// Adds a piece of text to the token's, or only checks its entities once
// the text is longer than is kept.
bool XmlScanner::add_text(std::string_view raw) {
    if (text_too_long_) {
        std::string ignored;
        return decode(raw, ignored);
    }
    if (!decode(raw, text_)) return false;
    // A text of exactly most_text_ bytes is kept. The limit starts at 0, so until
    // keep_text_up_to() is called any text that is not empty counts as too long.
    if (text_.size() > most_text_) {
        text_too_long_ = true;
        text_.clear();
    }
    return true;
}

// `raw` with its entities replaced, appended to `to`; false at an entity
// that is none.
bool XmlScanner::decode(std::string_view raw, std::string& to) const {
    std::size_t from = 0;
    for (;;) {
        const std::size_t amp = raw.find('&', from);
        to.append(raw.substr(from, amp == std::string_view::npos ? std::string_view::npos : amp - from));
        if (amp == std::string_view::npos) return true;
        const std::size_t semi = raw.find(';', amp);
        // On failure `to` keeps what was appended before the bad entity, so callers must not use
        // it then.
        if (semi == std::string_view::npos || !append_entity(raw.substr(amp + 1, semi - amp - 1), to)) return false;
        from = semi + 1;
    }
}

bool XmlScanner::append_entity(std::string_view entity, std::string& to) const {
    // These five names are all there can be, since markup() refuses the document type that could
    // declare more.
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : kNamed)
        if (entity == name) {
            to += c;
            return true;
        }
    if (entity.size() < 2 || entity[0] != '#') return false;
    const bool hex = entity[1] == 'x';
    const std::string_view digits = entity.substr(hex ? 2 : 1);
    unsigned long code = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // The whole of the digits must be a number: "#x41" gives 65, 'A', while "#x", "#12z" and a
    // value too large for the type are refused.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return false;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    append_utf8(code, to);
    return true;
}

// Where `terminator` starts, at most a tag's bound ahead (reading on as
// needed); false when it is not there.
bool XmlScanner::find_ahead(std::string_view terminator, std::size_t& found) {
    // The search starts again from at_ after each fill(), because the buffer has shifted and a
    // terminator may lie across two chunks. The size test ends it after a bounded number of
    // chunks.
    while ((found = buffer_.find(terminator, at_)) == std::string::npos)
        if (buffer_.size() - at_ > kMostTagBytes || !fill()) return false;
    return found - at_ <= kMostTagBytes;
}

// A tag, comment or section that does not end: cut off, or too long.
XmlScanner::Token XmlScanner::unterminated() {
    if (source_failed_) return fail({});
    // Also covers a terminator that was found, but beyond the bound: the buffer then holds more
    // than kMostTagBytes unread bytes.
    if (buffer_.size() - at_ > kMostTagBytes)
        return fail_with("xml_detail_tag_too_long", {{"most", std::to_string(kMostTagBytes)}});
    if (!open_.empty()) return fail_with("xml_detail_unclosed", {{"name", open_.back()}});
    return fail_with("xml_detail_malformed");
}

// The markup at '<': a tag, a CDATA section, or nothing for a comment or a
// processing instruction passed over.
std::optional<XmlScanner::Token> XmlScanner::markup() {
    // The result is not needed: near the end of the input `head` is just shorter, and the prefix
    // tests fail on their own.
    ensure(9);
    const std::string_view head = std::string_view(buffer_).substr(at_, 9);
    std::size_t found = 0;
    if (head.starts_with("<!--") || head.starts_with("<?")) {
        const std::string_view terminator = head[1] == '!' ? "-->" : "?>";
        if (!find_ahead(terminator, found)) return unterminated();
        consume(found + terminator.size() - at_);
        return std::nullopt;
    }
    if (head.starts_with("<![CDATA[")) {
        consume(9);
        if (!find_ahead("]]>", found)) return unterminated();
        if (open_.empty()) return fail_with("xml_detail_malformed");
        // The content is copied as it stands, without decode(), because '&' has no special meaning
        // in CDATA. Too long a section leaves an empty text and the flag, as in add_text().
        text_too_long_ = found - at_ > most_text_;
        text_.assign(text_too_long_ ? std::string_view() : std::string_view(buffer_).substr(at_, found - at_));
        consume(found + 3 - at_);
        return Token::Text;
    }
    // Comments and CDATA are dealt with above, so whatever else begins with "<!" ends the scan
    // here.
    if (head.starts_with("<!")) return fail_with("xml_detail_doctype");

    // A start or end tag: up to the '>' outside quotes.
    char quote = 0;
    std::size_t i = at_ + 1;
    for (;;) {
        if (i == buffer_.size()) {
            // The position is kept as a distance from at_, since fill() moves at_ back to 0.
            const std::size_t offset = i - at_;
            if (offset > kMostTagBytes || !fill()) return unterminated();
            i = at_ + offset;
            continue;
        }
        const char c = buffer_[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
        ++i;
    }
    if (i - at_ > kMostTagBytes) return fail_with("xml_detail_tag_too_long", {{"most", std::to_string(kMostTagBytes)}});
    return start_or_end_tag(i + 1);
}

// The tag in [at_, end), '<' to '>'.
XmlScanner::Token XmlScanner::start_or_end_tag(std::size_t end) {
    // Leaves out '<' and '>', so "<c/>" gives "c/". The view stays good after consume(), as
    // nothing below reads more input.
    const std::string_view tag(buffer_.data() + at_ + 1, end - at_ - 2);
    consume(end - at_);
    if (tag.starts_with('/')) {
        std::string_view name = tag.substr(1);
        while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
        // Compares qualified names, so the prefix must match as well: <x:c> is not closed by </c>.
        if (open_.empty() || name != open_.back())
            return fail_with("xml_detail_mismatch", {{"name", std::string(name)},
                                                     {"open", open_.empty() ? std::string() : open_.back()}});
        // The name is moved out before the pop because local_name_ is a view and needs a string
        // that lives on.
        last_name_ = std::move(open_.back());
        open_.pop_back();
        local_name_ = local_of(last_name_);
        return Token::End;
    }
    std::size_t i = 0;
    while (i < tag.size() && !ends_name(tag[i])) ++i;
    const std::string_view name = tag.substr(0, i);
    if (name.empty()) return fail_with("xml_detail_malformed");
    if (open_.empty() && seen_root_) return fail_with("xml_detail_malformed");  // a second root
    bool empty_element = false;
    for (;;) {
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (i == tag.size()) break;
        // A '/' counts only as the tag's last character; anywhere else it leads to an empty
        // attribute name and is refused below.
        if (tag[i] == '/' && i + 1 == tag.size()) {
            empty_element = true;
            break;
        }
        const std::size_t name_start = i;
        while (i < tag.size() && !ends_name(tag[i])) ++i;
        const std::string_view attribute = tag.substr(name_start, i - name_start);
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (attribute.empty() || i == tag.size() || tag[i] != '=') return fail_with("xml_detail_malformed");
        ++i;
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (i == tag.size() || (tag[i] != '"' && tag[i] != '\'')) return fail_with("xml_detail_malformed");
        // Looks for the same kind of quote that opened the value, so the other kind may stand
        // inside it.
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return fail_with("xml_detail_malformed");
        const std::string_view value = tag.substr(i + 1, close - i - 1);
        if (value.find('<') != std::string_view::npos) return fail_with("xml_detail_malformed");
        i = close + 1;
        if (i < tag.size() && !is_space(tag[i]) && tag[i] != '/') return fail_with("xml_detail_malformed");
        if (attributes_.size() == kMostAttributes)
            return fail_with("xml_detail_attributes", {{"most", std::to_string(kMostAttributes)}});
        // Compares qualified names, and the limit on attributes keeps this pairwise check short.
        for (const auto& [earlier, ignored] : attributes_)
            if (earlier == attribute) return fail_with("xml_detail_malformed");
        attributes_.emplace_back(attribute, value);
    }
    // Tested before the push, so 32 open elements are allowed and the 33rd is refused. The names
    // also never outgrow the space reserved in the constructor, so local_name_ is not left
    // pointing into moved strings.
    if (static_cast<int>(open_.size()) == kMostDepth)
        return fail_with("xml_detail_too_deep", {{"most", std::to_string(kMostDepth)}});
    seen_root_ = true;
    open_.emplace_back(name);
    local_name_ = local_of(std::string_view(open_.back()));
    pending_end_ = empty_element;
    return Token::Start;
}

bool XmlScanner::attribute(std::string_view local, std::string& value) const {
    // Names are stored with their prefix and stripped here; when two share a local name, the first
    // in the tag is taken. Without a match `value` is left untouched.
    for (const auto& [name, raw] : attributes_)
        if (local_of(name) == local) {
            value.clear();
            return decode(raw, value);
        }
    return false;
}

}  // namespace velorin
