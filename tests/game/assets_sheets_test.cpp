/*
 * Checks the sprite sheet descriptors: their frame rectangles, the numbering of frames by name,
 * and the sequences that play them. kSheets lists the sheets with their expected sizes, and the
 * first and last tests walk it, while the tests between pin particular frames and sequences. Frame
 * numbers count from 1 but the frames vector counts from 0, so each lookup by number subtracts
 * one. The last test ties the descriptors to the drawings by reading the SVG files as XML, without
 * rendering them.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <set>
#include <string>

#include "game/assets/registry.hpp"

using namespace game::assets;

namespace {

// One sheet as the tests expect it: the module to load, the picture path it must report, the
// number of frames and the sheet's size in pixels.
struct SheetCase {
    const char* module;
    const char* picture;
    int frames, width, height;
};

const SheetCase kSheets[] = {
    {"Assets.Images.Character.character", "Assets/Images/Character/character.png", 31, 587, 492},
    {"Assets.Images.Character.Face", "Assets/Images/Character/Face.png", 9, 122, 100},
    {"Assets.Images.Games.Basketball.Basketball", "Assets/Images/Games/Basketball/Basketball.png", 12, 500,
     376},
    {"Assets.Images.Games.Darts.Seq.Dart", "Assets/Images/Games/Darts/Seq/Dart.png", 13, 394, 176},
    {"Assets.Images.Games.Football.Football", "Assets/Images/Games/Football/Football.png", 12, 305, 224},
};

// An unknown sequence gives an empty list, so a comparison fails with a readable message in place
// of a null dereference.
std::vector<int> frameNumbers(const SheetDescriptor& d, std::string_view sequence) {
    const Sequence* s = d.findSequence(sequence);
    return s ? s->frameList() : std::vector<int>{};
}

}  // namespace

TEST(AssetsSheets, EverySheetIsConsistent) {
    for (const auto& c : kSheets) {
        SCOPED_TRACE(c.module);
        auto d = loadSheetDescriptor(c.module);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->picture(), c.picture);
        const Sheet& sheet = d->getSheet();
        EXPECT_EQ(sheet.sheetContentWidth, c.width);
        EXPECT_EQ(sheet.sheetContentHeight, c.height);
        // Both counts are asserted, not just expected, since the loops below use them to judge
        // frame numbers.
        ASSERT_EQ(static_cast<int>(sheet.frames.size()), c.frames);
        ASSERT_EQ(static_cast<int>(d->frameIndex.size()), c.frames);

        // Frame numbers follow the names as text: numbering is a sorted walk 1..n.
        int expected = 1;
        for (const auto& [name, number] : d->frameIndex) EXPECT_EQ(number, expected++) << name;

        for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
            const Frame& f = sheet.frames[i];
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_GT(f.width, 0);
            EXPECT_GT(f.height, 0);
            EXPECT_LE(f.x + f.width, sheet.sheetContentWidth);
            EXPECT_LE(f.y + f.height, sheet.sheetContentHeight);
            // The source fields are optional and come as a set: once sourceWidth is there, the
            // other three are read without a check.
            if (f.sourceWidth) {
                // A trimmed frame must fit back into its source picture, with one pixel of slack:
                // for the basketball's b1, 2 + 120 against 125 + 1.
                EXPECT_LE(*f.sourceX + f.width, *f.sourceWidth + 1);
                EXPECT_LE(*f.sourceY + f.height, *f.sourceHeight + 1);
            }
            // Distinct pictures never overlap (run_9 reuses run_2's rectangle on purpose).
            for (std::size_t j = 0; j < i; ++j) {
                // Each pair is compared once, with j below i. Frames may share an edge, because <=
                // counts touching rectangles as apart; otherwise they must be identical.
                const Frame& g = sheet.frames[j];
                bool same = f.x == g.x && f.y == g.y && f.width == g.width && f.height == g.height;
                bool apart = f.x + f.width <= g.x || g.x + g.width <= f.x || f.y + f.height <= g.y ||
                             g.y + g.height <= f.y;
                EXPECT_TRUE(same || apart) << "overlaps frame " << j + 1;
            }
        }
        std::set<std::string> names;
        for (const auto& s : d->getSequenceData()) {
            SCOPED_TRACE(s.name);
            // insert reports false in second when the name is already in the set.
            EXPECT_TRUE(names.insert(s.name).second) << "duplicate sequence";
            auto frames = s.frameList();
            EXPECT_FALSE(frames.empty());
            for (int n : frames) {
                // A number outside 1..frames would point at no rectangle in the sheet.
                EXPECT_GE(n, 1);
                EXPECT_LE(n, c.frames);
            }
        }
    }
}

TEST(AssetsSheets, GettersGiveTheModulesOwnTablesAndEveryLoadIsFresh) {
    auto d = loadSheetDescriptor("Assets.Images.Games.Basketball.Basketball");
    ASSERT_TRUE(d);
    // Equal addresses show that the getters return the member itself and not a copy, so a
    // reference taken from them is good for as long as the descriptor lives.
    EXPECT_EQ(&d->getSheet(), &d->getSheet());
    EXPECT_EQ(&d->getSheet(), &d->sheet);
    EXPECT_EQ(&d->getSequenceData(), &d->sequenceData);
    auto again = loadSheetDescriptor("Assets.Images.Games.Basketball.Basketball");
    // Both descriptors are alive here, so different addresses really mean separate tables and not
    // memory used again.
    EXPECT_NE(&again->getSheet(), &d->getSheet());

    // Names are matched whole: a known name with a suffix is not found.
    EXPECT_EQ(loadSheetDescriptor("Assets.Images.Character.character-hd"), nullptr);
    EXPECT_EQ(loadSheetDescriptor(""), nullptr);
}

TEST(AssetsSheets, FrameNumbersFollowTheNamesAsText) {
    auto ball = loadSheetDescriptor("Assets.Images.Games.Basketball.Basketball");
    EXPECT_EQ(ball->getFrameIndex("b1"), 1);
    // Text order compares character by character, so b10, b11 and b12 come between b1 and b2,
    // which moves b2 to 5 and b9 to 12.
    EXPECT_EQ(ball->getFrameIndex("b10"), 2);
    EXPECT_EQ(ball->getFrameIndex("b2"), 5);
    EXPECT_EQ(ball->getFrameIndex("b9"), 12);
    EXPECT_EQ(ball->getFrameIndex("b13"), std::nullopt);
    // Lookup is case-sensitive, and a missing name gives nullopt, not 0.
    EXPECT_EQ(ball->getFrameIndex("B1"), std::nullopt);

    auto dart = loadSheetDescriptor("Assets.Images.Games.Darts.Seq.Dart");
    EXPECT_EQ(dart->getFrameIndex("0"), 1);
    // The same order with bare digits: 0, 1, 10, 11, 12, 2 puts "10" third and "2" sixth.
    EXPECT_EQ(dart->getFrameIndex("10"), 3);
    EXPECT_EQ(dart->getFrameIndex("2"), 6);
    EXPECT_EQ(dart->getFrameIndex("9"), 13);

    auto body = loadSheetDescriptor("Assets.Images.Character.character");
    EXPECT_EQ(body->getFrameIndex("jump_180"), 7);
    EXPECT_EQ(body->getFrameIndex("run_1"), 8);
    // Digits sort before letters, so run_start_1 comes after the numbered run frames that begin at
    // 8.
    EXPECT_EQ(body->getFrameIndex("run_start_1"), 17);
    EXPECT_EQ(body->getFrameIndex("swim_start_6"), 31);

    auto face = loadSheetDescriptor("Assets.Images.Character.Face");
    EXPECT_EQ(face->getFrameIndex("default"), 1);
    EXPECT_EQ(face->getFrameIndex("swimming2"), 9);
}

TEST(AssetsSheets, FixedRectanglesAndGrids) {
    auto body = loadSheetDescriptor("Assets.Images.Character.character");
    // The name must exist in the sheet, as the optional index is used unchecked.
    auto rect = [&](std::string_view name) {
        const Frame& f = body->getSheet().frames[static_cast<std::size_t>(*body->getFrameIndex(name) - 1)];
        return std::array<int, 4>{f.x, f.y, f.width, f.height};
    };
    EXPECT_EQ(rect("run_1"), (std::array<int, 4>{2, 2, 84, 109}));
    // run_1 starts at 2 and is 109 high, so with two pixels between them run_2 starts at 113.
    EXPECT_EQ(rect("run_2"), (std::array<int, 4>{2, 113, 84, 109}));
    EXPECT_EQ(rect("run_9"), rect("run_2"));
    EXPECT_EQ(rect("hands_up_1"), (std::array<int, 4>{453, 221, 64, 112}));
    // x and y are taken from the result itself, so only the size, 84 by 93, is really checked; the
    // frame may move within the sheet.
    EXPECT_EQ(rect("jump_180"), (std::array<int, 4>{rect("jump_180")[0], rect("jump_180")[1], 84, 93}));
    EXPECT_EQ(rect("swim_3")[2], 113);
    EXPECT_EQ(rect("swim_start_2")[3], 112);

    auto face = loadSheetDescriptor("Assets.Images.Character.Face");
    // Frames 9 and 4 together pin a grid with steps of 24 across and 49 down, filled column by
    // column in twos: index 8 is column 4, row 0, at (98, 2), and index 3 is column 1, row 1, at
    // (26, 51).
    const Frame& f9 = face->getSheet().frames[8];
    EXPECT_EQ((std::array<int, 4>{f9.x, f9.y, f9.width, f9.height}), (std::array<int, 4>{98, 2, 22, 47}));
    const Frame& f4 = face->getSheet().frames[3];
    EXPECT_EQ((std::array<int, 2>{f4.x, f4.y}), (std::array<int, 2>{26, 51}));

    auto ball = loadSheetDescriptor("Assets.Images.Games.Basketball.Basketball");
    const Frame& b1 = ball->getSheet().frames[0];
    // The last four values describe trimming: the 120 pixels kept start 2 pixels into a source
    // picture 125 wide.
    EXPECT_EQ((std::array<int, 8>{b1.x, b1.y, b1.width, b1.height, *b1.sourceX, *b1.sourceY, *b1.sourceWidth,
                                  *b1.sourceHeight}),
              (std::array<int, 8>{4, 4, 120, 120, 2, 0, 125, 120}));

    auto football = loadSheetDescriptor("Assets.Images.Games.Football.Football");
    // Six heights serve twelve frames, since the second half repeats the first: b7 takes (7 - 1) %
    // 6 = 0 and so 111, like b1.
    const int heights[] = {111, 102, 78, 64, 74, 99};
    for (int i = 1; i <= 12; ++i) {
        const Frame& f =
            football->getSheet()
                .frames[static_cast<std::size_t>(*football->getFrameIndex("b" + std::to_string(i)) - 1)];
        EXPECT_EQ(f.height, heights[(i - 1) % 6]) << "b" << i;
        EXPECT_GE(f.width, 58);
        EXPECT_LE(f.width, 60);
        EXPECT_EQ(*f.sourceX, 0);
        EXPECT_EQ(*f.sourceY, 0);
    }
}

TEST(AssetsSheets, SequencesTheGamesRelyOn) {
    auto body = loadSheetDescriptor("Assets.Images.Character.character");
    // The athlete's jumps land when their sequences end: one pass of the given time.
    for (auto [name, ms] :
         {std::pair{"jump_180", 1200}, {"jump_dbl_180", 2200}, {"run_target_jump", 114000}}) {
        const Sequence* s = body->findSequence(name);
        ASSERT_TRUE(s) << name;
        // Frame 7 is jump_180, and all three sequences hold that single picture; they differ only
        // in how long they last.
        EXPECT_EQ(s->frameList(), std::vector<int>{7}) << name;
        EXPECT_EQ(s->time, ms) << name;
        EXPECT_EQ(s->loopCount, 1) << name;
    }
    EXPECT_EQ(frameNumbers(*body, "run"), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    // Walking borrows five of the run's eight frames, leaving out 11, 12 and 13.
    EXPECT_EQ(frameNumbers(*body, "walking"), (std::vector<int>{8, 9, 10, 14, 15}));
    // Plays backward, from swim_start_6, number 31, down to 26, so sorting this list would reverse
    // the movement.
    EXPECT_EQ(frameNumbers(*body, "swim_start"), (std::vector<int>{31, 30, 29, 28, 27, 26}));
    const Sequence* swim = body->findSequence("swim");
    EXPECT_EQ(swim->frameList(), (std::vector<int>{21, 22, 23, 24, 25}));
    // Bounce plays the frames forward and then back, and a loop count of 0 repeats without end.
    EXPECT_EQ(swim->loopDirection, "bounce");
    EXPECT_EQ(swim->loopCount, 0);
    // The whole list is compared in order, so adding, renaming or moving a sequence has to be
    // matched here.
    std::vector<std::string> order;
    for (const auto& s : body->getSequenceData()) order.push_back(s.name);
    EXPECT_EQ(order,
              (std::vector<std::string>{"turbo", "run", "walking", "run-start", "finish-run", "jump_180",
                                        "jump_dbl_180", "run_target_jump", "swim_start", "swim"}));

    // The football plays in frame-number order: b1, b10, b11, b12, b2 ... b9, b1, a thousand times.
    auto football = loadSheetDescriptor("Assets.Images.Games.Football.Football");
    const Sequence* roll = football->findSequence("roll");
    std::vector<std::string> shown;
    // Turns the index round, from number to name, so that a failure shows frame names. A number
    // with no name would come out as an empty string and fail the comparison.
    std::map<int, std::string> nameOf;
    for (const auto& [name, n] : football->frameIndex) nameOf[n] = name;
    for (int n : roll->frameList()) shown.push_back(nameOf[n]);
    EXPECT_EQ(shown, (std::vector<std::string>{"b1", "b10", "b11", "b12", "b2", "b3", "b4", "b5", "b6", "b7",
                                               "b8", "b9", "b1"}));
    EXPECT_EQ(roll->time, 1000);
    EXPECT_EQ(roll->loopCount, 1000);

    // The basketball rolls in name order, forever.
    auto ball = loadSheetDescriptor("Assets.Images.Games.Basketball.Basketball");
    // In names this is b1, b2 and so on up to b12: b2 to b9 hold the numbers 5 to 12, and b10 to
    // b12 hold 2 to 4.
    EXPECT_EQ(frameNumbers(*ball, "roll"), (std::vector<int>{1, 5, 6, 7, 8, 9, 10, 11, 12, 2, 3, 4}));
    EXPECT_EQ(ball->findSequence("roll")->loopCount, 0);

    // Every dart flight lasts the 800 ms of a throw, whatever its length.
    auto dart = loadSheetDescriptor("Assets.Images.Games.Darts.Seq.Dart");
    // The time belongs to the whole sequence, so fewer frames stay longer on screen: 80 ms each
    // for ten, 100 ms for eight, about 133 ms for six.
    for (auto [name, count] : {std::pair{"fly", 10}, {"fly-shorter", 8}, {"fly-short", 6}}) {
        EXPECT_EQ(static_cast<int>(frameNumbers(*dart, name).size()), count) << name;
        EXPECT_EQ(dart->findSequence(name)->time, 800) << name;
    }

    auto face = loadSheetDescriptor("Assets.Images.Character.Face");
    ASSERT_EQ(face->getSequenceData().size(), 9u);
    for (const auto& s : face->getSequenceData()) {
        // Each face is a sequence of one frame with the same name as that frame, so a sequence
        // cannot be renamed without its frame.
        EXPECT_EQ(s.frameList(), std::vector<int>{*face->getFrameIndex(s.name)});
        // A still picture needs neither a duration nor a loop count, and none may be given.
        EXPECT_FALSE(s.time);
        EXPECT_FALSE(s.loopCount);
    }
}

// The sheet pictures are drawn on the descriptors' rectangles: the generator marks every frame
// with a group id "frame-<name>" translated to the frame's corner, and sizes the picture as the sheet.
TEST(AssetsSheets, PicturesMatchTheirDescriptors) {
    for (const auto& c : kSheets) {
        SCOPED_TRACE(c.module);
        auto d = loadSheetDescriptor(c.module);
        std::string path = std::string(SPORTSDAY_SOURCE_DIR) + "/" + c.picture;
        // The descriptor names a .png, while the drawing is read from the .svg of the same name
        // beside it.
        path.replace(path.size() - 4, 4, ".svg");
        tinyxml2::XMLDocument doc;
        // Asserted because the root element read next exists only after a successful load.
        ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS) << path;
        auto* svg = doc.RootElement();
        EXPECT_EQ(svg->IntAttribute("width"), c.width);
        EXPECT_EQ(svg->IntAttribute("height"), c.height);
        std::map<std::string, std::string> transforms;
        // Only groups directly under the root are seen. One without an id is passed over; one with
        // an id must carry a transform too, since its text is copied unchecked.
        for (auto* g = svg->FirstChildElement("g"); g; g = g->NextSiblingElement("g"))
            if (const char* id = g->Attribute("id")) transforms[id] = g->Attribute("transform");
        for (const auto& [name, n] : d->frameIndex) {
            const Frame& f = d->getSheet().frames[static_cast<std::size_t>(n - 1)];
            auto it = transforms.find("frame-" + name);
            // Stops here when a frame has no group, because it->second may not be read at the end
            // of the map. Groups that match no frame are not reported.
            ASSERT_NE(it, transforms.end()) << name;
            // Compared as text, so the drawing must write whole numbers with a bare comma: the
            // basketball's b1 needs exactly translate(4,4).
            EXPECT_EQ(it->second, "translate(" + std::to_string(f.x) + "," + std::to_string(f.y) + ")")
                << name;
        }
    }
}
