// Level codes: a code reads back into the inputs it was made from, in any case and with
// or without dashes, and is the one code of those inputs; the shipped levels' codes are
// short; any altered, cut or lengthened code is refused with one line, never read as
// another level; a code of a newer format or of a shape this game lacks says so; and
// `generate --code` makes the very files its inputs make.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "solver/daily_level.hpp"
#include "solver/level_code.hpp"
#include "solver/solve.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

const std::vector<std::string>& shippedShapes() {
    static const std::vector<std::string> names = solver::shapeNames(solver::shapesFolder());
    return names;
}

solver::GenerateOptions filled(int width, int height, int colours) {
    solver::GenerateOptions o;
    o.width = width;
    o.height = height;
    o.colours = colours;
    return o;
}

solver::GenerateOptions shaped(const std::string& name) {
    solver::GenerateOptions o;
    o.shape = solver::LevelShape{};
    o.shape->name = name;
    o.colours = 5;
    return o;
}

// The inputs one option at a time at the values where its field changes (the seed at
// each width's edges), then everything at its largest at once.
std::vector<solver::GenerateOptions> optionSpace() {
    std::vector<solver::GenerateOptions> cases;
    solver::GenerateOptions base = filled(5, 6, 4);
    base.seed = 1;
    const auto with = [&](auto change) {
        solver::GenerateOptions o = base;
        change(o);
        cases.push_back(o);
    };
    cases.push_back(base);
    for (std::uint64_t seed :
         {std::uint64_t{0}, std::uint64_t{15}, std::uint64_t{16}, std::uint64_t{255},
          std::uint64_t{256}, std::uint64_t{4095}, std::uint64_t{4096}, std::uint64_t{65535},
          std::uint64_t{65536}, std::uint64_t{(1u << 20) - 1}, std::uint64_t{1u << 20},
          std::uint64_t{(1u << 24) - 1}, std::uint64_t{1u << 24},
          std::uint64_t{std::numeric_limits<std::uint32_t>::max()},
          std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1,
          std::numeric_limits<std::uint64_t>::max()})
        with([seed](auto& o) { o.seed = seed; });
    for (auto [width, height] : {std::pair{2, 2}, std::pair{24, 24}, std::pair{2, 24}})
        with([width = width, height = height](auto& o) { o.width = width, o.height = height; });
    for (int colours : {1, 9}) with([colours](auto& o) { o.colours = colours; });
    for (int band : {2, 10}) with([band](auto& o) { o.difficulty = band; });
    for (int tubes : {1, 2, 3, 4, 7, 8, 576}) with([tubes](auto& o) { o.tubes = tubes; });
    for (int blocks : {1, 2, 300, 576}) with([blocks](auto& o) { o.blocks = blocks; });
    for (int slots : {1, 3, 16}) with([slots](auto& o) { o.slots = slots; });
    for (int columns : {1, 16}) with([columns](auto& o) { o.columns = columns; });
    with([](auto& o) { o.design = Design::Stickman; });
    for (int attempts :
         {1, solver::kDefaultAttempts - 1, solver::kDefaultAttempts + 1, solver::kMaxAttempts})
        with([attempts](auto& o) { o.maxAttempts = attempts; });
    for (std::size_t states :
         {std::size_t{1}, solver::kDefaultStatesPerAttempt + 1, solver::kMaxStatesLimit})
        with([states](auto& o) { o.maxStates = states; });
    with([](auto& o) { o.columns = 3, o.maxAttempts = 40; });  // two of the rarer ones

    for (const char* name : {"heart", "letter-a", "tubes-row"}) {
        solver::GenerateOptions o = shaped(name);
        o.seed = 20270102;
        o.tubes = 1;
        o.slots = 4;
        cases.push_back(o);
    }
    solver::GenerateOptions everything = filled(24, 24, 9);
    everything.seed = std::numeric_limits<std::uint64_t>::max();
    everything.tubes = 576;
    everything.blocks = 576;
    everything.slots = 16;
    everything.difficulty = 10;
    everything.columns = 16;
    everything.design = Design::Stickman;
    everything.maxAttempts = solver::kMaxAttempts;
    everything.maxStates = solver::kMaxStatesLimit - 1;
    cases.push_back(everything);
    solver::GenerateOptions shapedEverything = everything;
    shapedEverything.shape = shaped("star").shape;
    cases.push_back(shapedEverything);
    return cases;
}

void expectSameInputs(const solver::LevelCodeRead& read, const solver::GenerateOptions& o) {
    ASSERT_TRUE(read.options) << read.error;
    const solver::GenerateOptions& back = *read.options;
    EXPECT_EQ(back.seed, o.seed);
    EXPECT_EQ(read.shape, o.shape ? o.shape->name : "");
    if (!o.shape) {
        EXPECT_EQ(back.width, o.width);
        EXPECT_EQ(back.height, o.height);
    }
    EXPECT_EQ(back.colours, o.colours);
    EXPECT_EQ(back.tubes, o.tubes);
    EXPECT_EQ(back.blocks, o.blocks);
    EXPECT_EQ(back.slots, o.slots);
    EXPECT_EQ(back.difficulty, o.difficulty);
    EXPECT_EQ(back.columns, o.columns);
    EXPECT_EQ(back.design, o.design);
    EXPECT_EQ(back.maxAttempts, o.maxAttempts);
    EXPECT_EQ(back.maxStates, o.maxStates);
}

std::string letters(const std::string& code) {
    std::string out;
    for (char c : code)
        if (c != '-') out += c;
    return out;
}

TEST(LevelCode, ReadsBackIntoItsInputsInAnyCaseWithOrWithoutDashes) {
    std::set<std::string> codes;
    const std::vector<solver::GenerateOptions> space = optionSpace();
    for (const solver::GenerateOptions& o : space) {
        const std::string code = solver::levelCode(o);
        SCOPED_TRACE(code);
        codes.insert(code);
        // Shown in groups of four: "ABCD-EFGH-JK".
        for (std::size_t i = 0; i < code.size(); ++i) EXPECT_EQ(code[i] == '-', i % 5 == 4) << i;
        EXPECT_NE(code.back(), '-');
        expectSameInputs(solver::readLevelCode(code, shippedShapes()), o);
        // Typed by hand: lower case, no dashes, and 1 and 0 as the letters they look like.
        std::string typed;
        for (char c : letters(code)) {
            if (c == '1') c = typed.size() % 2 ? 'l' : 'I';
            if (c == '0') c = 'o';
            typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        expectSameInputs(solver::readLevelCode(typed, shippedShapes()), o);
    }
    // No two inputs share a code.
    EXPECT_EQ(codes.size(), space.size());
}

// The shipped levels' recipes, as generate reads them.
std::vector<solver::GenerateOptions> packOptions() {
    std::vector<solver::GenerateOptions> out;
    std::ifstream in(CARPOOL_SOURCE_ASSETS "/levels/pack.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, option, value;
        words >> name;
        solver::GenerateOptions o;
        while (words >> option >> value) {
            const auto number = [&value] { return std::stoi(value); };
            if (option == "--seed")
                o.seed = std::stoull(value);
            else if (option == "--size")
                o.width = std::stoi(value), o.height = std::stoi(value.substr(value.find('x') + 1));
            else if (option == "--shape")
                o.shape = shaped(value).shape;
            else if (option == "--colors")
                o.colours = number();
            else if (option == "--tubes")
                o.tubes = number();
            else if (option == "--blocks")
                o.blocks = number();
            else if (option == "--difficulty")
                o.difficulty = number();
            else if (option == "--slots")
                o.slots = number();
            else if (option == "--columns")
                o.columns = number();
            else if (option == "--design")
                o.design = value == "stickman" ? Design::Stickman : Design::Car;
            else
                ADD_FAILURE() << line << ": " << option << " is not read here";
        }
        out.push_back(o);
    }
    return out;
}

TEST(LevelCode, TheShippedLevelsAndTheDailyOnesHaveShortCodes) {
    const std::vector<solver::GenerateOptions> pack = packOptions();
    ASSERT_GE(pack.size(), 50u);
    std::size_t longest = 0;
    for (const solver::GenerateOptions& o : pack) {
        const std::string code = letters(solver::levelCode(o));
        SCOPED_TRACE(code);
        longest = std::max(longest, code.size());
        expectSameInputs(solver::readLevelCode(code, shippedShapes()), o);
    }
    EXPECT_LE(longest, 16u);
    // The daily level's 32-bit seed and budget of drafts cost a few more letters.
    for (int day = 1; day <= 14; ++day) {
        const solver::GenerateOptions o =
            solver::dailyOptions(solver::CalendarDate{2027, 1, day}, shippedShapes(), 0);
        const std::string code = letters(solver::levelCode(o));
        SCOPED_TRACE(code);
        EXPECT_LE(code.size(), 21u);
        expectSameInputs(solver::readLevelCode(code, shippedShapes()), o);
    }
    // The longest inputs of all still make a code the reader takes.
    EXPECT_LE(letters(solver::levelCode(optionSpace().back())).size(), 52u);
}

TEST(LevelCode, TheShippedShapesEachHaveAnIdOfTheirOwn) {
    std::map<std::uint16_t, std::string> owners;
    for (const std::string& name : shippedShapes()) {
        const auto [at, added] = owners.emplace(solver::shapeCodeId(name), name);
        EXPECT_TRUE(added) << name << " and " << at->second << " share a code id: rename one";
    }
    EXPECT_GE(owners.size(), 60u);
}

// Every letter changed to every other, alone and with any other letter changed too, and
// every two neighbours swapped: the checksum catches each. Every letter left out,
// added or doubled: refused too. Each refusal is one line.
TEST(LevelCode, EveryAlteredCodeIsRefusedNeverReadAsAnotherLevel) {
    solver::GenerateOptions star = shaped("star");
    star.seed = 5;
    star.difficulty = 5;
    star.slots = 4;
    star.design = Design::Stickman;
    solver::GenerateOptions big = filled(7, 8, 9);
    big.seed = 4'000'000'000u;
    big.blocks = 6;
    big.tubes = 2;
    big.maxAttempts = 40;
    for (const solver::GenerateOptions& o : {filled(2, 2, 1), star, big}) {
        const std::string code = letters(solver::levelCode(o));
        SCOPED_TRACE(code);
        std::vector<std::string> mistyped;
        std::vector<std::string> resized = {code + code, code + "0", "0" + code};
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (char d : kDigits) {
                if (d == code[i]) continue;
                std::string one = code;
                one[i] = d;
                mistyped.push_back(one);
                for (std::size_t j = i + 1; j < code.size(); ++j) {
                    for (char e : kDigits) {
                        if (e == code[j]) continue;
                        std::string two = one;
                        two[j] = e;
                        mistyped.push_back(two);
                    }
                }
                resized.push_back(code.substr(0, i) + d + code.substr(i));  // a letter added
            }
            resized.push_back(code.substr(0, i) + code.substr(i + 1));        // a letter left out
            resized.push_back(code.substr(0, i) + code[i] + code.substr(i));  // doubled
            if (i + 1 < code.size() && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                mistyped.push_back(swapped);
            }
        }
        for (const std::string& bad : mistyped) {
            const solver::LevelCodeRead read = solver::readLevelCode(bad, shippedShapes());
            EXPECT_FALSE(read.options) << bad;
            EXPECT_EQ(read.error, "level code: it does not check out (mistyped?)") << bad;
        }
        for (const std::string& bad : resized) {
            const solver::LevelCodeRead read = solver::readLevelCode(bad, shippedShapes());
            EXPECT_FALSE(read.options) << bad;
            EXPECT_EQ(read.error.rfind("level code: ", 0), 0u) << bad;
            EXPECT_EQ(read.error.find('\n'), std::string::npos);
        }
    }
}

// The checksum as the header describes it, made here apart from the reader: a code whose
// bits are changed on purpose, with its checksum made again, passes the check and is
// refused for what it says.
std::string rechecked(const std::string& code,
                      const std::function<void(std::vector<int>&)>& change) {
    std::vector<int> bits;
    for (char c : letters(code)) {
        const int value = static_cast<int>(kDigits.find(c));
        for (int b = 4; b >= 0; --b) bits.push_back((value >> b) & 1);
    }
    bits.resize(bits.size() - 20);
    change(bits);
    while (bits.size() % 5 != 0) bits.push_back(0);
    std::uint32_t reg = 0xCA7B0;
    for (int bit : bits) {
        const bool feedback = (((reg >> 19) & 1u) ^ static_cast<std::uint32_t>(bit)) != 0;
        reg = (reg << 1) & 0xFFFFFu;
        if (feedback) reg ^= 0x80069u;
    }
    reg ^= 0x5EED5u;
    for (int b = 19; b >= 0; --b) bits.push_back(static_cast<int>((reg >> b) & 1u));
    std::string out;
    for (std::size_t i = 0; i < bits.size(); i += 5) {
        int value = 0;
        for (std::size_t b = 0; b < 5; ++b) value = value * 2 + bits[i + b];
        out += kDigits[static_cast<std::size_t>(value)];
    }
    return out;
}

TEST(LevelCode, ACodeThatChecksOutButIsNoneOfOursSaysWhy) {
    const std::string heart = solver::levelCode(shaped("heart"));
    // Unchanged, the bits read: the checksum here is the reader's.
    EXPECT_TRUE(solver::readLevelCode(rechecked(heart, [](auto&) {}), shippedShapes()).options);
    const std::vector<std::pair<std::function<void(std::vector<int>&)>, std::string>> cases = {
        {[](auto& bits) { bits[1] = 1; }, "made by a newer version of the game"},
        {[](auto& bits) { bits[0] = 1; }, "made by a newer version of the game"},
        // The shape's id, bits 3 to 18: one no shipped shape has.
        {[](auto& bits) { bits[3] ^= 1, bits[18] ^= 1; }, "its shape is not one of this game's"},
        // A bit more at the end than the last letter's padding holds.
        {[](auto& bits) { bits.insert(bits.end(), 5, 0); }, "its contents make no level"},
        // A letter's worth of bits less: the last value is cut.
        {[](auto& bits) { bits.resize(bits.size() - 5); }, "its contents make no level"},
    };
    for (const auto& [change, says] : cases) {
        const std::string code = rechecked(heart, change);
        SCOPED_TRACE(code);
        const solver::LevelCodeRead read = solver::readLevelCode(code, shippedShapes());
        EXPECT_FALSE(read.options);
        EXPECT_NE(read.error.find(says), std::string::npos) << read.error;
    }
    // A seed written wider than it needs is no code of ours: each level has one code.
    solver::GenerateOptions small = filled(3, 3, 2);
    small.seed = 9;
    const std::string wide = rechecked(solver::levelCode(small), [](auto& bits) {
        // Bits 21 to 23 pick the seed's width (4 bits here); make it 8 with four zeros more.
        bits[23] = 1;
        bits.insert(bits.begin() + 24, 4, 0);
    });
    EXPECT_NE(solver::readLevelCode(wide, shippedShapes()).error.find("its contents make no level"),
              std::string::npos);
}

TEST(LevelCode, WhatIsNoCodeIsRefusedWithTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "too short"},
        {"0000", "too short"},
        {"----", "too short"},
        {"ABC?", "'?' is not a letter of a level code"},
        {"AB\nC", "a character that is not a letter"},
        {"4M2G 8WVM", "a character that is not a letter"},
        {"U000000000", "'U' is not a letter"},
        {std::string(65, 'A'), "too long"},
        {std::string(500, '-'), "too long"},
        {"ZZZZ-ZZZZ-ZZZZ", "does not check out"},
        {"0000-0000-0000", "does not check out"},
        // The long form of an earlier build: refused, as nothing was given out in it.
        {"4420AT35C5S780R00000407Q6VK28", "does not check out"},
    };
    for (const auto& [code, says] : cases) {
        SCOPED_TRACE(code);
        const solver::LevelCodeRead read = solver::readLevelCode(code, shippedShapes());
        EXPECT_FALSE(read.options);
        EXPECT_NE(read.error.find(says), std::string::npos) << read.error;
    }
}

class LevelCodeCommand : public SandboxedCommand {
  protected:
    CommandRun generate(std::vector<std::string> args, const std::string& folder) {
        args.insert(args.begin(), "generate");
        args.insert(args.end(), {"-o", (sandbox->path() / folder).string(), "--name", "made"});
        return run(CARPOOL_TOOL, args);
    }
};

TEST_F(LevelCodeCommand, GenerateFromACodeWritesWhatItsInputsWrite) {
    const CommandRun first = generate({"--seed", "11", "--shape", "letter-t", "--colors", "3",
                                       "--difficulty", "3", "--design", "stickman"},
                                      "a");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string code = nlohmann::json::parse(first.out)["code"];
    EXPECT_LE(code.size(), 16u) << code;
    // Without dashes and in lower case, as a player may type it.
    std::string typed = letters(code);
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const CommandRun again = generate({"--code", typed}, "b");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(nlohmann::json::parse(again.out)["code"], code);
    for (const char* name : {"made.json", "made_bottom.png", "made_top.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readText(sandbox->path() / "b" / name), readText(sandbox->path() / "a" / name));
    }

    std::string tampered = code;
    tampered[2] = tampered[2] == 'A' ? 'B' : 'A';
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--code", tampered},
          std::vector<std::string>{"--code", code, "--difficulty", "4"}}) {
        const CommandRun refused = generate(args, "refused");
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(lines(refused.err).size(), 1u) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox->path() / "refused"));
}

}  // namespace
}  // namespace carpool::testing
