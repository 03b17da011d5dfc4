/*
 * Works out from a level's rules which bits of a state hold what, and copies and hashes those
 * bits. The StateLayout constructor hands out fields from one running offset: grid cells, mouths,
 * tube counts, then column fronts and slots. StateKeyLayout takes a finished layout and lists the
 * bits that can change as runs, which pack joins into a key. Both are built once from the rules;
 * the states themselves belong to the caller, who passes in the words.
 */
#include "solver/board_state.hpp"

#include <algorithm>
#include <bit>

namespace carpool::solver {

namespace {

// Enough bits to hold every value from 0 to n.
std::uint32_t bitsFor(std::size_t n) {
    // The largest value is n itself, so 5 takes 3 bits and 4 does too; an n of 0 still gets one
    // bit, as for an empty column.
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::bit_width(n)));
}

}  // namespace

StateLayout::StateLayout(const LevelRules& rules) {
    // The colours each mouth can hold, and those of all the level's cars.
    std::vector<std::vector<Colour>> mouthColours(static_cast<std::size_t>(rules.mouthCount));
    const auto addColour = [](std::vector<Colour>& colours, Colour c) {
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    };
    for (std::size_t i = 0; i < rules.cells.size(); ++i) {
        if (rules.cells[i] != LevelRules::Cell::Car) continue;
        addColour(palette_, rules.carColour[i]);
        if (rules.mouthOf[i] >= 0)
            addColour(mouthColours[static_cast<std::size_t>(rules.mouthOf[i])], rules.carColour[i]);
    }
    for (const LevelRules::Tube& tube : rules.tubes) {
        for (const LevelRules::TubeCar& car : tube.cars) {
            addColour(palette_, car.colour);
            // A tube car's `mouth` is a grid cell, which mouthOf turns into a mouth number,
            // negative where there is none.
            const int mouth = rules.mouthOf[static_cast<std::size_t>(car.mouth)];
            if (mouth >= 0) addColour(mouthColours[static_cast<std::size_t>(mouth)], car.colour);
        }
    }
    // Sorted, a colour's place depends on its code and not on where its cars stand in the grid.
    std::sort(palette_.begin(), palette_.end());
    for (std::size_t p = 0; p < palette_.size(); ++p)
        palettePlace_[palette_[p]] = static_cast<std::uint8_t>(p);

    std::uint32_t next = static_cast<std::uint32_t>(rules.cells.size());
    const auto place = [&next](std::uint32_t width) {
        // A field of no bits reads 0 and writes nothing wherever it is: bit 0 is always there.
        if (width == 0) return BitField{};
        const BitField f{next, width};
        next += width;
        return f;
    };
    // The tube that puts cars out at each mouth: -1 none, -2 more than one.
    std::vector<int> feeder(static_cast<std::size_t>(rules.mouthCount), -1);
    for (std::size_t t = 0; t < rules.tubes.size(); ++t) {
        for (const LevelRules::TubeCar& car : rules.tubes[t].cars) {
            const int mouth = rules.mouthOf[static_cast<std::size_t>(car.mouth)];
            if (mouth < 0) continue;
            int& f = feeder[static_cast<std::size_t>(mouth)];
            // Once -2 the entry stays so, since -2 is neither -1 nor a tube's index.
            f = f == -1 || f == static_cast<int>(t) ? static_cast<int>(t) : -2;
        }
    }
    for (std::size_t m = 0; m < mouthColours.size(); ++m) {
        std::vector<Colour>& colours = mouthColours[m];
        std::sort(colours.begin(), colours.end());
        Mouth mouth;
        if (feeder[m] < 0) {
            // An empty mouth keeps place 0, like the first colour: its cell says it is empty.
            mouth.field = place(colours.size() > 1 ? bitsFor(colours.size() - 1) : 0);
            // A field of no bits reads 0, so the list needs an entry even for a mouth no car can
            // stand at.
            mouth.colours = colours.empty() ? std::vector<Colour>{kNoCar} : colours;
            for (std::size_t p = 0; p < colours.size(); ++p)
                mouth.place[colours[p]] = static_cast<std::uint8_t>(p);
        } else {
            // By the tube's count: the cell's own car (kNoCar where it starts empty), then
            // after each car the tube puts out here, that car.
            mouth.byTube = true;
            Colour colour = kNoCar;
            for (std::size_t i = 0; i < rules.cells.size(); ++i)
                if (rules.mouthOf[i] == static_cast<int>(m) &&
                    rules.cells[i] == LevelRules::Cell::Car)
                    colour = rules.carColour[i];
            mouth.colours.push_back(colour);
            // Entry k is the car after k cars are out, wherever they came out. With a red car here
            // at first and a tube that puts blue out here, then green elsewhere, the list is red,
            // blue, blue.
            for (const LevelRules::TubeCar& car :
                 rules.tubes[static_cast<std::size_t>(feeder[m])].cars) {
                if (rules.mouthOf[static_cast<std::size_t>(car.mouth)] == static_cast<int>(m))
                    colour = car.colour;
                mouth.colours.push_back(colour);
            }
        }
        mouths_.push_back(std::move(mouth));
    }
    for (const LevelRules::Tube& tube : rules.tubes)
        tubes_.push_back(place(bitsFor(tube.cars.size())));
    // Only now do the tubes have their fields; such a mouth shares its tube's bits and takes none
    // of its own.
    for (std::size_t m = 0; m < mouths_.size(); ++m)
        if (mouths_[m].byTube) mouths_[m].field = tubes_[static_cast<std::size_t>(feeder[m])];
    // Columns and slots are placed back to back from here, so that one range covers all of
    // boarding.
    boarding_.offset = next;
    for (const auto& column : rules.columns) columns_.push_back(place(bitsFor(column.size())));
    // Four colours make 13 values, 0 to 12, which fit in 4 bits.
    const std::size_t slotValues = 1 + 3 * palette_.size();
    for (int s = 0; s < rules.slotCount(); ++s) {
        const bool open = rules.slotOpen[static_cast<std::size_t>(s)];
        slots_.push_back(place(open && slotValues > 1 ? bitsFor(slotValues - 1) : 0));
    }
    // Sized for each value the bits can hold, not just those in use: with 13 values there are 16
    // entries, and the last three stay empty slots.
    slotCars_.resize(std::size_t{1} << std::bit_width(slotValues - 1));
    // The same numbering as in setSlotCar: the colour at place 2 with one aboard is 1 + 6 + 1 = 8.
    for (std::size_t p = 0; p < palette_.size(); ++p)
        for (int aboard = 0; aboard < 3; ++aboard)
            slotCars_[1 + 3 * p + static_cast<std::size_t>(aboard)] = {palette_[p], aboard};
    boarding_.width = next - boarding_.offset;
    // Rounded up, and at least one word, since fields of no bits still read word 0.
    words_ = std::max<std::size_t>(1, (next + 63) / 64);
}

bool StateLayout::mouthHolds(int mouth, Colour colour) const {
    const Mouth& m = mouths_[static_cast<std::size_t>(mouth)];
    // In a tube's list kNoCar marks a mouth that starts empty; it is no colour a car can have.
    if (m.byTube && colour == kNoCar) return false;
    return std::find(m.colours.begin(), m.colours.end(), colour) != m.colours.end();
}

bool StateLayout::slotHolds(int slot, SlotCar car) const {
    if (car.colour == kNoCar) return car.aboard == 0;
    // A closed slot has no bits; neither has any slot of a level without cars.
    return slots_[static_cast<std::size_t>(slot)].width != 0 && car.aboard >= 0 &&
           car.aboard <= 2 &&
           std::find(palette_.begin(), palette_.end(), car.colour) != palette_.end();
}

StateKeyLayout::StateKeyLayout(const LevelRules& rules, const StateLayout& layout) {
    const auto add = [this](std::uint32_t bit) {
        // A bit next to the last run's, in the same word, widens it.
        if (!runs_.empty()) {
            Run& last = runs_.back();
            // Runs stop at the end of a state word, which lets pack read each with a single shift
            // and mask.
            if (last.word == bit / 64 && last.shift + last.width == bit % 64) {
                ++last.width;
                // Shifting a 64-bit word by 64 is undefined, so a full word gets its mask
                // directly.
                last.mask = last.width == 64 ? ~Word{0} : (Word{1} << last.width) - 1;
                ++bits_;
                return;
            }
        }
        runs_.push_back({bit / 64, bit % 64, 1, 1});
        ++bits_;
    };
    for (std::size_t i = 0; i < rules.cells.size(); ++i) {
        const LevelRules::Cell kind = rules.cells[i];
        if (kind == LevelRules::Cell::Car ||
            (kind == LevelRules::Cell::Empty && rules.mouthOf[i] >= 0))
            add(static_cast<std::uint32_t>(i));
    }
    // Mouth fields and tube counts lie between the cells and boarding, which ends the layout, so
    // this takes in every field and leaves out the unused bits of the last word.
    const auto end = layout.boarding().offset + layout.boarding().width;
    for (auto bit = static_cast<std::uint32_t>(rules.cells.size()); bit < end; ++bit) add(bit);
}

void StateKeyLayout::pack(const Word* state, Word* key) const {
    // Bits gather in `filling` until a word of the key is full.
    std::size_t out = 0;
    Word filling = 0;
    std::uint32_t filled = 0;
    for (const Run& run : runs_) {
        const Word bits = (state[run.word] >> run.shift) & run.mask;
        filling |= bits << filled;
        // With 60 bits filled, a run of 10 puts 4 in this word and carries the other 6 into the
        // next. When nothing was filled, a run of 64 leaves no rest, and the shift by 64 is
        // avoided.
        if (filled + run.width >= 64) {
            key[out++] = filling;
            filling = filled > 0 ? bits >> (64 - filled) : 0;
            filled = filled + run.width - 64;
        } else {
            filled += run.width;
        }
    }
    const std::size_t words = keyWords();
    // After exactly 64 bits the loop has written one word and `filling` is 0; it becomes the
    // second word, which holds the spare bit.
    if (out < words) key[out++] = filling;
    while (out < words) key[out++] = 0;
}

void readBitRange(const Word* words, BitField f, Word* out) {
    const std::uint32_t count = (f.width + 63) / 64;
    // The pieces below are joined with OR, so old contents of `out` must go first.
    for (std::uint32_t i = 0; i < count; ++i) out[i] = 0;
    // readBits returns at most 32 bits. Steps of 32 start at bit 0 or 32 of an output word, so no
    // piece crosses into the next: a width of 70 goes as 32, 32 and 6.
    for (std::uint32_t at = 0; at < f.width; at += 32) {
        const std::uint32_t width = std::min<std::uint32_t>(32, f.width - at);
        out[at / 64] |= Word{readBits(words, {f.offset + at, width})} << (at % 64);
    }
}

// writeBits masks each piece to its width, so bits of `in` past the range are ignored and the
// state's bits around it stay as they were.
void writeBitRange(Word* words, BitField f, const Word* in) {
    for (std::uint32_t at = 0; at < f.width; at += 32) {
        const std::uint32_t width = std::min<std::uint32_t>(32, f.width - at);
        writeBits(words, {f.offset + at, width},
                  static_cast<std::uint32_t>(in[at / 64] >> (at % 64)));
    }
}

std::uint64_t hashWords(const Word* words, std::size_t count) {
    // Each word mixed in with a multiply and a rotate, then a final avalanche.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ count;
    for (std::size_t i = 0; i < count; ++i) {
        h ^= words[i] * 0xbf58476d1ce4e5b9ull;
        h = std::rotl(h, 27) * 0x94d049bb133111ebull;
    }
    // The shifts bring high bits down into the low ones, by which BoardingCascade::memoEntry picks
    // its entry.
    h ^= h >> 31;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

}  // namespace carpool::solver
