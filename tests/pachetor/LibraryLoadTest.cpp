/*
 * Loads the pachetor module twice with dlopen, resolves its three entry points by name and calls
 * them as the main program would. The first pass checks that export is refused until a connection
 * is handed over, then succeeds and writes a package that reads back with the right branch and
 * table. The second pass checks that null and missing paths are refused. Afterwards it checks the
 * export history row count and that the program's own connection still works once the module is
 * closed.
 */
#include "PackageTestSupport.h"

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "common/db/DbConnection.h"
#include "pachetor/PachetorApi.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace pachetor_test;
using tarvo::test::PgCluster;

namespace {

struct LibraryCloser {
    // Deleter for the unique_ptr around the dlopen handle, so each loop pass closes the module
    // when the pointer leaves scope, also when an ASSERT returns early.
    void operator()(void* handle) const noexcept { dlclose(handle); }
};

// Progress callback: appends each text to the vector passed as context and returns 1; the two int
// arguments are ignored.
int CollectTexts(const char* text, int, int, void* context)
{
    static_cast<std::vector<std::string>*>(context)->push_back(text);
    return 1;
}

}  // namespace

// The main program's way: load by absolute path, look the functions up, call, unload.
TEST(LibraryLoad, ExportThroughTheLoadedLibrary)
{
    tarvo::test::CreateAgentDatabase("agent_library");
    CDbConnection connection;
    ASSERT_EQ(connection.Open("postgres", "", PgCluster::Get().SocketDir(), "agent_library"), 1);
    TempFolder folder;
    const std::string path = folder.File("agent.trvp");
    std::vector<std::string> texts;

    // Each pass opens the module again, so the second pass runs after the first pass's handle has
    // been closed.
    for (int load = 0; load < 2; ++load) {
        std::unique_ptr<void, LibraryCloser> library(dlopen(PACHETOR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL));
        ASSERT_TRUE(library) << dlerror();
        auto setConexiune = reinterpret_cast<SetConexiuneFunction>(dlsym(library.get(), kSetConexiuneName));
        auto exportPackage = reinterpret_cast<ExportFunction>(dlsym(library.get(), kExportName));
        auto importPackage = reinterpret_cast<ImportFunction>(dlsym(library.get(), kImportName));
        ASSERT_TRUE(setConexiune && exportPackage && importPackage);
        // This lookup must fail: dlsym must not find symbols other than the three entry points.
        EXPECT_EQ(dlsym(library.get(), "_ZN15CPachetExporter6ExportERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiPFiPKciiPvES9_i"),
            nullptr) << "only the three functions are exported";

        if (load == 0) {
            EXPECT_EQ(exportPackage(path.c_str(), 3, CollectTexts, &texts, 0), 0) << "no connection handed over yet";
            setConexiune(&connection);
            ASSERT_EQ(exportPackage(path.c_str(), 3, CollectTexts, &texts, 0), 1);
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.back(), "Export finalizat...");
            int branch = 0;
            std::string text;
            ASSERT_TRUE(ReadPackage(path, branch, text));
            EXPECT_EQ(branch, 3);
            EXPECT_NE(text.find("<TABELA nume=\"E_AVIZE_INSOTIRE\">"), std::string::npos);
        } else {
            EXPECT_EQ(exportPackage(nullptr, 3, nullptr, nullptr, 0), 0);
            EXPECT_EQ(importPackage(nullptr, nullptr, nullptr), 0);
            EXPECT_EQ(importPackage(folder.File("missing.trvp").c_str(), nullptr, nullptr), 0);
        }
    }
    // Exactly one history row: only the first pass's successful export counts, not the refused
    // calls.
    EXPECT_EQ(PgCluster::Get().Psql("agent_library", "select count(*) from export_history"), "1\n");
    // The program's connection is still open and usable after the library is gone.
    EXPECT_EQ(connection.IsOpen(), 1);
    EXPECT_EQ(connection.ExecuteCommand("select 1"), 1);
}
