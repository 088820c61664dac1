#pragma once

#include "FileCopy.h"
#include "Identity.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The class's database. Every pupil's account writes data.mdb, and SQLite keeps its
// rollback journal beside it, so its folder must be one that every account may write.
// The program folder stays root's; data.mdb lives in ClassData/, and the program
// folder's data.mdb is a link to it, where the tutor looks for it.
//
// ClassData is sticky (mode 1777): every account may make files there, but only the
// owner of a file (and root) may delete, rename or replace it. setup owns data.mdb and
// makes its side files itself before any pupil can, and never removes one: -journal
// (mode 666: the tutor empties it at each commit instead of deleting it), and -wal
// and -shm (mode 644, empty: they only keep the names, so that no pupil can put the
// file into WAL mode, where every tutor maps into memory a file that pupils could
// cut). So no pupil can remove the class's data or plant a link in place of any of
// its files, and a run of setup that stops anywhere leaves every name taken. Nor does
// setup throw away what a side file holds: before one gets a new file of its own, a
// journal left mid-save is rolled back and the pages of a -wal file written in.
class ClassData {
public:
    static constexpr const char* Folder = "ClassData";
    static constexpr const char* DataFile = "data.mdb";

    struct Report {
        QStringList notes;    // what the teacher should know
        QStringList problems; // the class's database was left as it was
    };

    explicit ClassData(const QString& installDir);

    // Makes `release` the class's database, or brings the release's games, rhyme words
    // and sentences into the one there, keeping its pupils and results. Anything amiss
    // with the class's files is a problem of the report; the files are then left as
    // they were and the rest of the installation goes on.
    Report install(const FileCopy::Source& release);

private:
    struct Left; // why the class's database was left as it was
    struct Claim;
    struct Connection;
    void prepareFolder();
    void makeSideFiles();
    bool placeIfMissing(const FileCopy::Source& release);
    std::vector<Claim> lookAtFiles() const;
    QStringList claimFiles(); // what the teacher should know of what was done
    void lend(std::vector<Claim>& claims) const;
    QString takeOver(const std::vector<Claim>& claims) const; // why it failed, or empty
    Connection settle(bool walPages) const;
    const Identity& writer() const; // the account that changes the class's data
    Identity chooseWriter() const;
    void upgrade(const QString& file, const FileCopy::Source& release);
    void setJournalMode(const QString& path, const char* mode); // of a file setup staged
    void linkFromProgramFolder();

    QString installDir_;
    QString folder_; // ClassData
    QString shared_; // ClassData/data.mdb
    QString link_;   // the program folder's data.mdb
    mutable std::optional<Identity> writer_;
};
