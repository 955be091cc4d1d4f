#include "texmod/ExportFields.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ExportFields, CutToTheHeaderFieldsWithoutSplittingACharacter) {
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    struct Case {
        std::string (*fit)(const std::string&);
        std::string text;
        std::string stored;
    };
    const Case cases[] = {
        {FitTexModName, "My Level", "My Level"},
        {FitTexModName, std::string(27, 'n'), std::string(27, 'n')},
        {FitTexModName, std::string(28, 'n'), std::string(27, 'n')},
        {FitTexModName, std::string(25, 'n') + euro, std::string(25, 'n')},
        {FitTexModCreator, std::string(40, 'c'), std::string(27, 'c')},
        {FitTexModCreator, std::string(24, 'c') + euro, std::string(24, 'c') + euro},
        {FitTexModDescription, std::string(62, 'd'), std::string(61, 'd')},
        {FitTexModDescription, std::string(59, 'd') + euro, std::string(59, 'd')},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fit(c.text), c.stored) << c.text;
}

TEST(ExportFields, DescriptionLineBreaksBecomeCrLfBeforeTheCut) {
    EXPECT_EQ(FitTexModDescription("one\ntwo"), "one\r\ntwo");
    EXPECT_EQ(FitTexModDescription("one\r\ntwo\n"), "one\r\ntwo\r\n") << "a pair stays one pair";
    EXPECT_EQ(FitTexModDescription("\n\n"), "\r\n\r\n");
    // The added CRs count against the 61 bytes.
    EXPECT_EQ(FitTexModDescription(std::string(31, '\n')), [] {
        std::string pairs;
        for (int i = 0; i < 30; ++i) pairs += "\r\n";
        return pairs + "\r";
    }());
}

}  // namespace
}  // namespace vx
