/*
 * Encodes and decodes the save file's integers and strings byte by byte, so the result does not
 * depend on the machine's byte order. Reads go through begin, which refuses once a failure is
 * recorded, marks where the field starts and checks that enough bytes are left. A caller can
 * therefore chain reads and look at the problem once at the end.
 */
#include "shell/nrbf.hpp"

#include <cassert>
#include <limits>

namespace carpool::nrbf {

void Writer::i32(int32_t value) {
    // Shifting the unsigned form keeps negative values well defined; -1 is written as four 0xFF
    // bytes, and 1 as 01 00 00 00.
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void Writer::string(std::string_view utf8) {
    assert(utf8.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max()));
    auto length = static_cast<uint32_t>(utf8.size());
    // Seven bits go out at a time, lowest first, with the top bit set while more follow. A length
    // of 300 becomes 0xAC 0x02. The length counts bytes, not characters.
    while (length >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
}

bool Reader::fail(std::string_view problem) {
    // Only the first problem is kept, since later ones would merely follow from it. A non-empty
    // text is also what failed() tests.
    if (problem_.empty()) {
        problem_ = std::string(problem) + " at byte " + std::to_string(fieldStart_);
    }
    return false;
}

bool Reader::begin(size_t count, std::string_view what) {
    if (failed()) {
        return false;
    }
    fieldStart_ = pos_;
    // Compared with what is left rather than as pos_ + count, which could overflow for a huge
    // count.
    if (count > remaining()) {
        return fail("truncated " + std::string(what));
    }
    return true;
}

bool Reader::u8(uint8_t& out, std::string_view what) {
    if (!begin(1, what)) {
        return false;
    }
    out = bytes_[pos_++];
    return true;
}

bool Reader::i32(int32_t& out, std::string_view what) {
    if (!begin(4, what)) {
        return false;
    }
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    }
    pos_ += 4;
    out = static_cast<int32_t>(bits);
    return true;
}

// `out` is written only on success, so a failed read leaves the caller's value alone. Errors found
// after the prefix still report the offset where the prefix began, because fieldStart_ does not
// move.
bool Reader::string(std::string& out, std::string_view what) {
    if (!begin(1, what)) {
        return false;
    }
    uint32_t length = 0;
    for (size_t i = 0; i < kMaxLengthPrefixBytes; ++i) {
        if (pos_ == bytes_.size()) {
            return fail("truncated length prefix of " + std::string(what));
        }
        const uint8_t byte = bytes_[pos_++];
        // The fifth byte may only carry bits 28..30: no continuation (a sixth byte) and
        // no bit 31, which would make the length negative.
        if (i == kMaxLengthPrefixBytes - 1 && byte > 0x07) {
            return fail("length prefix of " + std::string(what) + " out of range");
        }
        // Undoes the writer's grouping: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    // Checked before allocating, so a forged length cannot ask for gigabytes.
    if (length > remaining()) {
        return fail("truncated " + std::string(what) + " of " + std::to_string(length) + " bytes");
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    if (!isValidUtf8(text)) {
        return fail(std::string(what) + " is not valid UTF-8");
    }
    pos_ += length;
    out = std::move(text);
    return true;
}

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        // The smallest code point that needs this many bytes; anything lower is an overlong form.
        // 0xC0 0x80, for example, decodes to 0, below 0x80, and is refused.
        uint32_t minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // The lead byte counts towards what is left, so a two-byte character needs at least 2
        // bytes from i onwards.
        if (extra >= text.size() - i) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace carpool::nrbf
