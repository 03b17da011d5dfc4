// Level codes: a code reads back into the inputs it was made from, in any case and with
// dashes; any altered, cut or lengthened code is refused with one line, never read as
// another level; and `generate --code` makes the very files its inputs make.

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "solver/level_code.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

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

std::vector<solver::GenerateOptions> roundTripCases() {
    std::vector<solver::GenerateOptions> cases;
    cases.push_back(filled(2, 2, 1));
    solver::GenerateOptions everything = filled(24, 24, 9);
    everything.seed = std::numeric_limits<std::uint64_t>::max();
    everything.tubes = 4;
    everything.blocks = 300;
    everything.slots = 5;
    everything.difficulty = 10;
    everything.columns = 6;
    everything.design = Design::Stickman;
    everything.maxAttempts = solver::kMaxAttempts;
    everything.maxStates = 123'456'789;
    cases.push_back(everything);
    solver::GenerateOptions heart = shaped("heart");
    heart.seed = 20270102;
    heart.difficulty = 6;
    cases.push_back(heart);
    solver::GenerateOptions letter = shaped("letter-a");
    letter.maxAttempts = 7;  // a budget of its own, the states at their default
    cases.push_back(letter);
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

TEST(LevelCode, ReadsBackIntoItsInputsInAnyCaseAndWithDashes) {
    for (const solver::GenerateOptions& o : roundTripCases()) {
        const std::string code = solver::levelCode(o);
        SCOPED_TRACE(code);
        EXPECT_LE(code.size(), 60u);
        expectSameInputs(solver::readLevelCode(code), o);
        std::string typed;
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (i > 0 && i % 4 == 0) typed += '-';
            typed += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        }
        expectSameInputs(solver::readLevelCode(typed), o);
    }
    // Inputs that differ in one thing have codes that differ.
    solver::GenerateOptions a = filled(6, 6, 4);
    solver::GenerateOptions b = a;
    b.seed = 1;
    EXPECT_NE(solver::levelCode(a), solver::levelCode(b));
}

TEST(LevelCode, EveryAlteredCodeIsRefusedNeverReadAsAnotherLevel) {
    constexpr std::string_view digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (const solver::GenerateOptions& o : roundTripCases()) {
        const std::string code = solver::levelCode(o);
        SCOPED_TRACE(code);
        std::vector<std::string> altered;
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (char d : digits) {
                if (d == code[i]) continue;
                std::string one = code;
                one[i] = d;
                altered.push_back(one);
            }
            altered.push_back(code.substr(0, i) + code.substr(i + 1));  // a letter left out
            if (i + 1 < code.size() && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                altered.push_back(swapped);
            }
        }
        altered.push_back(code + "0");
        altered.push_back(code + code);
        for (const std::string& bad : altered) {
            const solver::LevelCodeRead read = solver::readLevelCode(bad);
            EXPECT_FALSE(read.options) << bad;
            EXPECT_EQ(read.error.rfind("level code: ", 0), 0u) << bad;
            EXPECT_EQ(read.error.find('\n'), std::string::npos);
        }
    }
}

TEST(LevelCode, WhatIsNoCodeIsRefusedWithTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "too short"},
        {"0000", "too short"},
        {"ABC?", "'?' is not a letter of a level code"},
        {"AB\nC", "a character that is not a letter"},
        {"4M2G 8WVM", "a character that is not a letter"},
        {"U000000000", "'U' is not a letter"},
        {std::string(500, 'A'), "too long"},
        {"ZZZZZZZZZZZZZZZZ", "does not check out"},
    };
    for (const auto& [code, says] : cases) {
        SCOPED_TRACE(code);
        const solver::LevelCodeRead read = solver::readLevelCode(code);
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
    const CommandRun again = generate({"--code", code}, "b");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(nlohmann::json::parse(again.out)["code"], code);
    for (const char* name : {"made.json", "made_bottom.png", "made_top.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readText(sandbox->path() / "b" / name), readText(sandbox->path() / "a" / name));
    }

    std::string tampered = code;
    tampered[3] = tampered[3] == 'A' ? 'B' : 'A';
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
