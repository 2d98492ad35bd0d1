/*
 * Provides shared helpers for the document-file tests. Each test of the QELDocFile fixture gets a
 * fresh folder under the system temp folder, named by process id and test name. Every message box
 * the program raises is caught into m_boxes instead of being shown, so tests can count boxes and
 * read their text. NewDocument and SaveAndReopen drive CQELDoc through its framework entry points,
 * and ExpectSameElements and ExpectSameModel compare two documents list by list. ReadText,
 * WriteText, Replace and SetValue read and edit saved text, so a test can damage a good file in
 * one place; SetUp must run before any helper that uses m_dir.
 */
#pragma once
// The fixture of the document-file tests: a scratch folder per test, every
// message box recorded, and comparisons of documents element by element.
#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "file/ArchiveTextCheck.h"
#include "file/DocumentText.h"
#include "app/QELDoc.h"
#include "model/DocumentElementsCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/MessageBox.h"

namespace fs = std::filesystem;

namespace DocFileTest
{
// Reads the whole file as raw bytes in binary mode, so no newline is translated and saved files
// can be compared byte for byte; a path that cannot be opened yields an empty string.
inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path& path, const std::string& text)
{
    // The temporary stream creates or truncates the file and is closed at the end of the
    // statement, so the bytes are on disk before the next line reads them.
    std::ofstream(path, std::ios::binary) << text;
}

// A scratch folder per test, and every message box recorded instead of shown.
class QELDocFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is keyed by process id and test name, so two runs of the binary, or two
        // tests, never share one; remove_all first clears whatever an earlier run with the same id
        // left, which would otherwise show up in LeftoverFiles.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("qel-doc-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Every box is answered with wxOK, so code that waits on the answer carries on as if the
        // user had confirmed; the style argument is ignored.
        SetQELMessageBoxHandler([this](const wxString& text, long) {
            m_boxes.push_back(text);
            return wxOK;
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is unhooked before the test object goes away
        // and before the folder is removed.
        SetQELMessageBoxHandler(nullptr);
        fs::remove_all(m_dir);
    }

    static std::unique_ptr<CQELDoc> NewDocument()
    {
        // OnNewDocument fills the document with the program's starting elements, which the tests
        // count on; a failure is reported but the document is still returned.
        auto doc = std::make_unique<CQELDoc>();
        EXPECT_TRUE(doc->OnNewDocument());
        return doc;
    }

    std::unique_ptr<CQELDoc> SaveAndReopen(CQELDoc& doc)
    {
        // Always writes doc.qel in the test folder, replacing a file of that name; m_boxes.front()
        // is evaluated only when the expectation fails, that is, only when a box was raised.
        const fs::path path = m_dir / "doc.qel";
        EXPECT_TRUE(doc.OnSaveDocument(path.string()));
        auto back = std::make_unique<CQELDoc>();
        EXPECT_TRUE(back->OnOpenDocument(path.string()));
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        return back;
    }

    std::vector<std::string> LeftoverFiles() const
    {
        // Every entry of the folder, folders and temporary names included, in the order the
        // directory iterator gives, which is unspecified; callers comparing more than one name
        // sort first.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Set by SetUp and removed with its contents by TearDown.
    fs::path m_dir;
    // Text of every box raised since SetUp, in order; tests that loop over cases clear it between
    // them.
    std::vector<wxString> m_boxes;
};

inline void ExpectSameModel(CLoadModel& a, CLoadModel& b)
{
    // Compares through getters with exact equality, including the gamma CalcGamma derives, so a
    // value read back must match to the bit.
    EXPECT_EQ(a.GetID(), b.GetID());
    EXPECT_EQ(a.GetDescription(), b.GetDescription());
    EXPECT_EQ(a.IsEditable(), b.IsEditable());
    EXPECT_EQ(a.CalcGamma(), b.CalcGamma()) << a.GetDescription();
    // An ASSERT failure here returns from this helper only, and it keeps the loops below from
    // indexing loads the other model lacks.
    ASSERT_EQ(a.GetNoPointLoads(), b.GetNoPointLoads());
    ASSERT_EQ(a.GetNoUDLs(), b.GetNoUDLs());
    ASSERT_EQ(a.GetNoPartialUDLs(), b.GetNoPartialUDLs());
    for (unsigned i = 0; i < a.GetNoPointLoads(); ++i)
    {
        double am, al, bm, bl;
        a.GetPointLoad(i, am, al);
        b.GetPointLoad(i, bm, bl);
        EXPECT_EQ(am, bm);
        EXPECT_EQ(al, bl);
    }
    for (unsigned i = 0; i < a.GetNoUDLs(); ++i)
    {
        double am, bm;
        a.GetUDL(i, am);
        b.GetUDL(i, bm);
        EXPECT_EQ(am, bm);
    }
    for (unsigned i = 0; i < a.GetNoPartialUDLs(); ++i)
    {
        double am, al, ac, bm, bl, bc;
        a.GetPartialUDL(i, am, al, ac);
        b.GetPartialUDL(i, bm, bl, bc);
        EXPECT_EQ(am, bm);
        EXPECT_EQ(al, bl);
        EXPECT_EQ(ac, bc);
    }
}

// A refusal of a file says in plain words what is wrong and, but for what
// the elements as read fail, where; "Boost reports" stands only before what
// the archive itself reported, and no system error left over from an earlier
// call is passed off as the cause.
inline void ExpectPlainRefusal(const wxString& box, bool bBoost)
{
    EXPECT_TRUE(box.StartsWith("Problem loading file.\n")) << box;
    EXPECT_FALSE(box.AfterFirst('\n').empty()) << "the text of the refusal is lost";
    // "Boost reports" and "Possibly" must appear together or not at all, both tied to bBoost.
    EXPECT_EQ(box.Contains("Boost reports: "), bBoost) << box;
    EXPECT_EQ(box.Contains("Possibly: "), bBoost) << box;
    // Texts of system errors that an earlier call could have left behind; none of them may appear
    // in a refusal.
    for (const char* stale : {"No such file", "Resource temporarily unavailable", "Success"})
        EXPECT_FALSE(box.Contains(stale)) << box;
}

inline void ExpectSameElements(CQELDoc& a, CQELDoc& b)
{
    // Each list's size is asserted before its loop so that the index is valid in both documents;
    // bridges and sets are compared by their own operator== and then by description.
    ASSERT_EQ(a.m_vBridge.size(), b.m_vBridge.size());
    for (std::size_t i = 0; i < a.m_vBridge.size(); ++i)
    {
        EXPECT_TRUE(*a.m_vBridge[i] == *b.m_vBridge[i]);
        EXPECT_EQ(a.m_vBridge[i]->GetDescription(), b.m_vBridge[i]->GetDescription());
    }
    ASSERT_EQ(a.m_vBridgeSet.size(), b.m_vBridgeSet.size());
    for (std::size_t i = 0; i < a.m_vBridgeSet.size(); ++i)
    {
        EXPECT_TRUE(*a.m_vBridgeSet[i] == *b.m_vBridgeSet[i]);
        EXPECT_EQ(a.m_vBridgeSet[i]->GetDescription(), b.m_vBridgeSet[i]->GetDescription());
        // The lengths the set yields are compared as well as the set itself.
        EXPECT_EQ(a.m_vBridgeSet[i]->GetBridgeLengths(), b.m_vBridgeSet[i]->GetBridgeLengths());
    }
    ASSERT_EQ(a.m_vLoadModel.size(), b.m_vLoadModel.size());
    for (std::size_t i = 0; i < a.m_vLoadModel.size(); ++i)
        ExpectSameModel(*a.m_vLoadModel[i], *b.m_vLoadModel[i]);
    ASSERT_EQ(a.m_vLoadModelEnsemble.size(), b.m_vLoadModelEnsemble.size());
    for (std::size_t i = 0; i < a.m_vLoadModelEnsemble.size(); ++i)
    {
        // Models inside ensembles are compared by value through ExpectSameModel; whether they are
        // the same objects as the listed models is not checked here.
        const CLoadModelEnsemble& ea = *a.m_vLoadModelEnsemble[i];
        const CLoadModelEnsemble& eb = *b.m_vLoadModelEnsemble[i];
        EXPECT_EQ(ea.GetID(), eb.GetID());
        EXPECT_EQ(ea.GetDescription(), eb.GetDescription());
        EXPECT_EQ(ea.IsEditable(), eb.IsEditable());
        ASSERT_EQ(ea.GetNoLoadModels(), eb.GetNoLoadModels());
        for (unsigned m = 0; m < ea.GetNoLoadModels(); ++m)
            ExpectSameModel(*ea.GetLoadModel(m), *eb.GetLoadModel(m));
    }
}
// A document the program saved, as it lies on disk.
inline std::string SavedDocumentText(const fs::path& dir)
{
    // Saves a new document to saved.qel and removes it again, so the folder is left as it was and
    // the caller gets the exact bytes Save writes.
    CQELDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    const fs::path path = dir / "saved.qel";
    EXPECT_TRUE(doc.OnSaveDocument(path.string()));
    std::string text = ReadText(path);
    fs::remove(path);
    return text;
}

inline fs::path WriteFile(const fs::path& path, const std::string& text)
{
    WriteText(path, text);
    return path;
}

inline std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced; a missing `from` is a test failure and the text comes
    // back unchanged.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The first "<tag>value</tag>" given another value.
inline std::string SetValue(std::string text, const std::string& tag, const std::string& value)
{
    // Only an opening tag written without attributes matches; the value runs to the next '<'.
    // Example: SetValue(text, "m_ID", "7") turns "<m_ID>1</m_ID>" into "<m_ID>7</m_ID>".
    const std::string open = "<" + tag + ">";
    const auto at = text.find(open);
    EXPECT_NE(at, std::string::npos) << tag;
    if (at == std::string::npos)
        return text;
    const auto from = at + open.size();
    return text.replace(from, text.find('<', from) - from, value);
}
} // namespace DocFileTest
