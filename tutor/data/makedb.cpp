// Build step: makes data.mdb from schema.sql and content.sql, only when it is
// absent, so that a rebuild never wipes the pupils or their results.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

static bool readFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s data.mdb schema.sql [content.sql...]\n", argv[0]);
        return 2;
    }
    const fs::path target = argv[1];
    // An existing database is left alone, and the step reports success.
    if (fs::exists(target)) return 0;

    // Building into "<target>.new" and renaming only at the end means a failed run never leaves a
    // half-made target; the leftover of an earlier run is removed first.
    const fs::path temp = target.string() + ".new";
    fs::remove(temp);
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", temp.c_str(), sqlite3_errmsg(db));
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc && status == 0; ++i) {
        std::string sql;
        char* err = nullptr;
        if (!readFile(argv[i], sql)) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            status = 1;
        } else if (sqlite3_exec(db, ("BEGIN;" + sql + "\nCOMMIT;").c_str(), nullptr, nullptr, &err) !=
                   SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[i], err ? err : "error");
            sqlite3_free(err);
            status = 1;
        }
    }
    // The connection is closed before the rename or removal, so the file is no longer held open.
    sqlite3_close(db);
    if (status == 0) {
        fs::rename(temp, target);
        std::printf("made %s\n", target.c_str());
    } else {
        fs::remove(temp);
    }
    return status;
}
