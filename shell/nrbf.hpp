#pragma once
// Wire primitives of the .NET binary record format (MS-NRBF) that the save file uses:
// little-endian integers and length-prefixed UTF-8 strings, written to a byte vector and
// read back from untrusted bytes with every length checked against what is left.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace carpool::nrbf {

// Record type tags used by the save file.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

enum class BinaryType : uint8_t { Primitive = 0 };
enum class PrimitiveType : uint8_t { Boolean = 1, Int32 = 8 };

// A string's length prefix is a 7-bit varint of at most five bytes holding a
// non-negative 32-bit value.
inline constexpr size_t kMaxLengthPrefixBytes = 5;

class Writer {
  public:
    void u8(uint8_t value) { bytes_.push_back(value); }
    void i32(int32_t value);
    void string(std::string_view utf8);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

// Reads from a byte span. The first failure is kept, with the offset of the field it
// concerns, and every later read fails too.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // `what` names the field for the problem text.
    bool u8(uint8_t& out, std::string_view what);
    bool i32(int32_t& out, std::string_view what);
    bool string(std::string& out, std::string_view what);

    // Records a problem with the field read last; returns false for convenience.
    bool fail(std::string_view problem);

    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }
    size_t offset() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }

  private:
    bool begin(size_t count, std::string_view what);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    size_t fieldStart_ = 0;
    std::string problem_;
};

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace carpool::nrbf
