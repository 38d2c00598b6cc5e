// docs/components.md as the tables give it: kinds, types, defaults, help and records, and the
// check that fails while the committed file is stale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ComponentsDoc.h"
#include "checkpoints/MainDoor.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TriggerProbe.h"

namespace fs = std::filesystem;

// Generates the components document from three registered types and looks for exact table rows and
// the order of headings, then runs the generator as a child process against a file on disk. Rows
// are searched as whole text, so a changed help text or default in the component tables has to be
// changed here too.
TEST(ComponentsDoc, EveryFieldWithKindTypeDefaultAndHelpGroupedByFolder) {
    // Registered in another order than the document's, so the order checks below prove that it
    // sorts.
    ComponentRegistry types{&typeInfoOf<TriggerProbe>(), &typeInfoOf<Probe>(), &typeInfoOf<MainDoor>()};
    std::string doc = componentsDoc(types);
    // Returns the line's offset for the order checks. The added newline makes the line end there,
    // so "### Probe" cannot match the heading "### ProbePair".
    auto at = [&](const std::string& line) {
        size_t i = doc.find(line + "\n");
        EXPECT_NE(i, std::string::npos) << line << "\n---\n" << doc;
        return i;
    };
    // Field rows give name, kind, type, default and help; the shorter rows at the end are for
    // operations, a sequence and a record's field.
    const char* lines[] = {
        "| `wait` | scene data | number | `1` | seconds of its waits and delayed calls |",
        "| `mood` | scene data | ProbeMood (calm, busy, sleepy) | `\"calm\"` | an enumeration, by name or number |",
        "| `peer` | scene data | Probe | `null` | another probe |",
        "| `pairs` | scene data | list of ProbePair | `[]` | a list of records |",
        "| `tint` | scene data | colour [r, g, b, a] | `[1, 1, 1, 1]` | a colour |",
        "| `enters` | runtime state | integer | `0` | enter callbacks so far |",
        "| `MainDoorAnim` | internal | Animator | `null` | the door's animation controller, found at start-up here or on the nearest ancestor |",
        "| `Say` | text | logs this text |",
        "| `Steps` *sequence* | — | a sequence of logged steps with waits |",
        "| `state` | bool | `false` | a flag |",
    };
    for (auto* l : lines) at(l);
    // The game's folders come before the others; components by name within a folder; records last.
    EXPECT_LT(at("## checkpoints"), at("## tests/support"));
    EXPECT_LT(at("### Probe"), at("### TriggerProbe"));
    EXPECT_LT(at("### TriggerProbe"), at("## Records"));
    EXPECT_LT(at("## Records"), at("### ProbePair"));
}

TEST(ComponentsDoc, TheCheckFailsOnAStaleFileAndSaysHowToWriteItAgain) {
    std::string tmpl = (fs::temp_directory_path() / "busyday-doc-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the path is built only after this
    // call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    fs::path dir = tmpl;
    std::string file = (dir / "components.md").string();
    std::ofstream(file) << "# Components\n\nstale\n";
    ChildResult stale = runChild({BUSYDAY_COMPONENTS_DOC, "--check", file}, dir);
    EXPECT_EQ(stale.status, 1);
    EXPECT_NE(stale.err.find("cmake --build --preset release --target components-doc"), std::string::npos) << stale.err;
    // Without --check the same program writes the file, and the check after it then passes, which
    // shows that the two modes agree.
    EXPECT_EQ(runChild({BUSYDAY_COMPONENTS_DOC, file}, dir).status, 0);
    EXPECT_EQ(runChild({BUSYDAY_COMPONENTS_DOC, "--check", file}, dir).status, 0);
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(dir, ec);
}
