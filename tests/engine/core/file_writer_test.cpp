/*
 * Writes real files through the engine's file writer and reads them back, or aims it at targets
 * that cannot take the data. The tests cover patching bytes already written, the wording of
 * errors, and which of several failures Close reports. Nearly every output goes into a temporary
 * folder; the failure tests also use the system's always-full device, so they need a platform that
 * has one.
 */
#include "engine/core/file_writer.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

std::string ReadText(const std::string& path) {
    // Binary mode keeps the bytes exactly as stored. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileWriterTest, WriteAtPatchesWhatWasWrittenAndWritingGoesOnAtTheEnd) {
    TempFolder folder;
    const std::string path = folder.File("out.bin");
    Result<FileWriter> file = FileWriter::Create(path);
    ASSERT_TRUE(file) << file.error();
    file->Write("size=0000;");
    file->Write("body");
    // "size=" fills offsets 0 to 4, so the patch replaces the four zeros at 5 to 8. The end stays
    // at 14, where "!" then lands, giving size 15.
    file->WriteAt(5, "0014");
    file->Write("!");
    EXPECT_EQ(file->size(), 15u);
    const Status closed = file->Close();
    ASSERT_TRUE(closed) << closed.error();
    EXPECT_EQ(ReadText(path), "size=0014;body!");
}

TEST(FileWriterTest, EveryWayAWriteFailsNamesTheFileAndTheReason) {
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    TempFolder folder;
    const Case cases[] = {
        {"missing folder", folder.File("no/such/folder/out.txt"), "No such file or directory"},
        {"a folder", folder.Path(), "Is a directory"},
        // A full disk shows only when the buffer reaches it, at the flush.
        {"full disk", "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        const Status written = WriteFile(c.path, std::string(100, 'x'));
        ASSERT_FALSE(written) << c.name;
        EXPECT_NE(written.error().find(c.path + ": "), std::string::npos) << written.error();
        EXPECT_NE(written.error().find(c.reason), std::string::npos) << written.error();
    }
}

TEST(FileWriterTest, TheFirstFailureIsTheOneReported) {
    Result<FileWriter> file = FileWriter::Create("/dev/full");
    ASSERT_TRUE(file) << file.error();
    file->Fail("too long");
    // 65536 bytes cannot fit on the full device, but this later failure must not replace the
    // reason given to Fail.
    file->Write(std::string(1 << 16, 'x'));
    const Status closed = file->Close();
    ASSERT_FALSE(closed);
    EXPECT_EQ(closed.error(), "/dev/full: too long");
}

TEST(FileWriterTest, WriteFileWritesTheWholeText) {
    TempFolder folder;
    const std::string path = folder.File("whole.txt");
    const std::string text(100000, 'y');
    ASSERT_TRUE(WriteFile(path, text));
    EXPECT_EQ(ReadText(path), text);
}

}  // namespace
}  // namespace engine
