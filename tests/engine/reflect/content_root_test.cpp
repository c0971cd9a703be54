#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/content_root.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// A content folder beside files that a path or a link could reach: "{content}" and "{outside}"
// stand for the two folders in what a case expects.
class ContentRootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("content/Fonts/Title.ttf", "font");
        folder_.Write("content/Fonts/Dir.ttf/inside", "");
        folder_.Write("content/Shared/Bold.ttf", "font");
        folder_.Write("outside/Fonts/Title.ttf", "font");
        folder_.Write("outside/Secret.ttf", "font");
        folder_.Write("Outside.ttf", "font");
        folder_.Write("contentful/Near.ttf", "font");
        Link("content/Out", Real("outside/Fonts"));
        Link("content/Fonts/Leak.ttf", Real("outside/Secret.ttf"));
        Link("content/Fonts/Near.ttf", "../../contentful/Near.ttf");
        Link("content/Fonts/Loop.ttf", "Loop.ttf");
        Link("content/Mirror", "Shared");
        Link("content/Fonts/Alias.ttf", Real("content/Shared/Bold.ttf"));
        Link("linked", "content");
    }

    void Link(const std::string& at, const std::string& target) const {
        std::filesystem::create_symlink(target, folder_.File(at));
    }
    std::string Real(const std::string& relative) const {
        return std::filesystem::weakly_canonical(folder_.File(relative)).string();
    }
    std::string Expand(const std::string& text) const {
        std::string out = text;
        for (const auto& [key, value] :
             {std::pair<std::string, std::string>{"{content}", Real("content")},
              {"{outside}", Real("outside")},
              {"{top}", Real(".")}}) {
            for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key)) {
                out.replace(at, key.size(), value);
            }
        }
        return out;
    }

    testing_support::TempFolder folder_;
};

TEST_F(ContentRootTest, FindsFilesInsideAndRefusesEveryWayOut) {
    const std::string root = folder_.File("content");
    const std::string refused =
        "expected an asset path inside the content folder such as \"Gates/SellGate\", got ";
    struct Case {
        std::string path;
        std::string error;  // "" when the file is found
    };
    const std::vector<Case> cases = {
        {"Fonts/Title", ""},
        {"Mirror/Bold", ""},
        {"Fonts/Alias", ""},
        {"../Outside", refused + "\"../Outside\""},
        {"Fonts/../../Outside", refused + "\"Fonts/../../Outside\""},
        {folder_.File("Outside"), refused + "\"" + folder_.File("Outside") + "\""},
        {"Fonts/Missing", root + "/Fonts/Missing.ttf: there is no such file"},
        {"Fonts/Dir", root + "/Fonts/Dir.ttf: is a folder, not a file"},
        {"Out/Title",
         root + "/Out/Title.ttf: leads outside the content folder (to {outside}/Fonts/Title.ttf)"},
        {"Out/Missing", root + "/Out/Missing.ttf: leads outside the content folder (to "
                               "{outside}/Fonts/Missing.ttf)"},
        {"Fonts/Leak",
         root + "/Fonts/Leak.ttf: leads outside the content folder (to {outside}/Secret.ttf)"},
        // A folder whose name starts with the content folder's is still outside it.
        {"Fonts/Near",
         root + "/Fonts/Near.ttf: leads outside the content folder (to {top}/contentful/Near.ttf)"},
        {"Fonts/Loop",
         root + "/Fonts/Loop.ttf: cannot be read (Too many levels of symbolic links)"},
    };
    const ContentRoot content(root);
    for (const Case& c : cases) {
        const Result<std::string> file = content.Resolve(c.path, ".ttf");
        EXPECT_EQ(file.error(), Expand(c.error)) << c.path;
        if (file) {
            EXPECT_EQ(*file, root + "/" + c.path + ".ttf");
        }
    }
}

TEST_F(ContentRootTest, AContentFolderReachedThroughALinkHoldsItsFiles) {
    const ContentRoot linked(folder_.File("linked"));
    const Result<std::string> inside = linked.Resolve("Fonts/Title", ".ttf");
    ASSERT_TRUE(inside) << inside.error();
    EXPECT_EQ(*inside, folder_.File("linked") + "/Fonts/Title.ttf");
    EXPECT_NE(linked.Resolve("Out/Title", ".ttf").error().find("leads outside the content folder"),
              std::string::npos);
}

}  // namespace
}  // namespace engine
