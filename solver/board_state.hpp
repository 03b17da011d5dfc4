#pragma once
// A board at rest, packed into a few 64-bit words: which grid cells are empty, the colour
// of the car at each tube mouth, how many cars each tube has put out, the front of each
// passenger column and each slot's car with its passengers. Everything else about the
// board follows from the level (solver/level_rules.hpp).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/level_rules.hpp"

namespace carpool::solver {

using Word = std::uint64_t;

// A run of bits inside a state's words.
struct BitField {
    std::uint32_t offset = 0;
    std::uint32_t width = 0;
};

inline std::uint32_t readBits(const Word* words, BitField f) {
    const std::uint32_t word = f.offset / 64;
    const std::uint32_t shift = f.offset % 64;
    Word v = words[word] >> shift;
    if (shift + f.width > 64) v |= words[word + 1] << (64 - shift);
    return static_cast<std::uint32_t>(v & ((Word{1} << f.width) - 1));
}

inline void writeBits(Word* words, BitField f, std::uint32_t value) {
    const std::uint32_t word = f.offset / 64;
    const std::uint32_t shift = f.offset % 64;
    const Word mask = (Word{1} << f.width) - 1;
    const Word v = Word{value} & mask;
    words[word] = (words[word] & ~(mask << shift)) | (v << shift);
    if (shift + f.width > 64) {
        const std::uint32_t high = 64 - shift;
        words[word + 1] = (words[word + 1] & ~(mask >> high)) | (v >> high);
    }
}

// Copies a run of bits of any width to or from words of its own, bit 0 first (the words
// past its width's end hold zeros).
void readBitRange(const Word* words, BitField f, Word* out);
void writeBitRange(Word* words, BitField f, const Word* in);

// A slot's car and how many are aboard it; an empty slot has kNoCar and nobody.
struct SlotCar {
    Colour colour = kNoCar;
    int aboard = 0;
};

// Where each part of a level's states lies. Bit i of the first words is grid cell i
// ([y * width + x]), set while the cell is empty.
//
// The cars at tube mouths and in slots are kept in as few bits as the level needs, since
// every bit is a bit of every state the search keeps. A mouth that one tube alone puts cars
// out at keeps nothing: a tube puts a car out only at an empty mouth, so the car there is
// the last that tube put out there, or the cell's own before it put any, which its count
// tells. Another mouth keeps the place of its car's colour among the colours that can come
// out there (none when only one can). The cell's empty bit says whether a car stands at a
// mouth, and an empty mouth keeps 0. A slot keeps one
// of 1 + 3 × (the level's colours) values: empty, or a car of a colour with 0, 1 or 2
// aboard (at rest a car with three aboard has left); a slot closed at this level keeps
// nothing.
class StateLayout {
  public:
    StateLayout() = default;
    explicit StateLayout(const LevelRules& rules);

    std::size_t words() const { return words_; }
    BitField tubeOut(int tube) const { return tubes_[static_cast<std::size_t>(tube)]; }
    BitField columnFront(int column) const { return columns_[static_cast<std::size_t>(column)]; }
    // The column fronts and the slots together, all that boarding reads and writes (wider
    // than a word on large levels: read it with readBitRange).
    BitField boarding() const { return boarding_; }

    // The colour of the car at a mouth whose cell is not empty.
    Colour mouthColour(const Word* state, int mouth) const {
        const Mouth& m = mouths_[static_cast<std::size_t>(mouth)];
        return m.colours[readBits(state, m.field)];
    }
    // A car of a colour that can come out there (mouthHolds), or kNoCar as it leaves. At a
    // mouth one tube alone puts cars out at this writes nothing: the colour is the one the
    // tube's count gives.
    void setMouthColour(Word* state, int mouth, Colour colour) const {
        const Mouth& m = mouths_[static_cast<std::size_t>(mouth)];
        if (!m.byTube) writeBits(state, m.field, m.place[colour]);
    }
    bool mouthHolds(int mouth, Colour colour) const;

    bool slotTaken(const Word* state, int slot) const {
        return readBits(state, slots_[static_cast<std::size_t>(slot)]) != 0;
    }
    SlotCar slotCar(const Word* state, int slot) const {
        return slotCars_[readBits(state, slots_[static_cast<std::size_t>(slot)])];
    }
    // A car of the level's colours with at most 2 aboard (slotHolds), or none, in an open
    // slot.
    void setSlotCar(Word* state, int slot, SlotCar car) const {
        const std::uint32_t value = car.colour == kNoCar
                                        ? 0
                                        : 1 + 3 * std::uint32_t{palettePlace_[car.colour]} +
                                              static_cast<std::uint32_t>(car.aboard);
        writeBits(state, slots_[static_cast<std::size_t>(slot)], value);
    }
    bool slotHolds(int slot, SlotCar car) const;

  private:
    struct Mouth {
        // Its own field, or (byTube) the count of the one tube that puts cars out there.
        BitField field;
        bool byTube = false;
        std::vector<Colour> colours;                     // by place, or by the tube's count
        std::array<std::uint8_t, kColourCodes> place{};  // by colour; 0 for kNoCar
    };

    std::size_t words_ = 0;
    BitField boarding_;
    std::vector<Mouth> mouths_;
    std::vector<BitField> tubes_;
    std::vector<BitField> columns_;
    std::vector<BitField> slots_;
    std::vector<Colour> palette_;  // the colours of the level's cars, in code order
    std::array<std::uint8_t, kColourCodes> palettePlace_{};
    std::vector<SlotCar> slotCars_;  // by a slot's value
};

// A state as the state store keeps it: the state's bits without those that stay the same
// all level (holes and fixed cells are never empty, a cell that starts empty and is no tube
// mouth never holds a car), bit 0 first, in keyWords() words with the bits past keyBits()
// at zero. Two states have equal keys exactly when they have equal words.
class StateKeyLayout {
  public:
    StateKeyLayout() = default;
    StateKeyLayout(const LevelRules& rules, const StateLayout& layout);

    std::size_t keyBits() const { return bits_; }
    // Words of a key, with one bit to spare past its end (the store keeps a flag there).
    std::size_t keyWords() const { return bits_ / 64 + 1; }
    void pack(const Word* state, Word* key) const;

  private:
    // A run of bits inside one of the state's words, copied after the one before.
    struct Run {
        std::uint32_t word = 0;
        std::uint32_t shift = 0;
        std::uint32_t width = 0;
        Word mask = 0;
    };
    std::vector<Run> runs_;
    std::size_t bits_ = 0;
};

inline bool cellEmpty(const Word* words, int cell) {
    return (words[static_cast<std::size_t>(cell) / 64] >> (static_cast<std::size_t>(cell) % 64)) &
           1;
}

inline void setCellEmpty(Word* words, int cell, bool empty) {
    const Word bit = Word{1} << (static_cast<std::size_t>(cell) % 64);
    Word& w = words[static_cast<std::size_t>(cell) / 64];
    w = empty ? (w | bit) : (w & ~bit);
}

// A state with its own words, for keeping and comparing outside the search.
struct BoardState {
    std::vector<Word> words;
    friend bool operator==(const BoardState&, const BoardState&) = default;
};

// A hash of a state's words (they keep unused bits at zero).
std::uint64_t hashWords(const Word* words, std::size_t count);

}  // namespace carpool::solver
