#pragma once

#include "FileCopy.h"

#include <QString>
#include <QStringList>

// The class's database. Every pupil's account writes data.mdb, and SQLite keeps its
// -wal and -shm files beside it, so its folder must be one that every account may
// write. The program folder stays root's; data.mdb lives in ClassData/, and the
// program folder's data.mdb is a link to it, where the tutor looks for it.
//
// ClassData is sticky (mode 1777): every account may make files there, but only the
// owner of a file (and root) may delete, rename or replace it. setup owns data.mdb and
// makes its side files itself before any pupil can: -wal and -shm (mode 666, written
// by every account; the tutor keeps them with SQLite's persistent WAL, so they are
// never made again by a pupil) and an empty -journal (mode 644, which SQLite only
// looks into in WAL mode). So no pupil can remove the class's data or plant a link in
// place of any of its files. Nothing of setup's own is ever staged in ClassData.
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
    void prepareFolder();
    bool placeIfMissing(const FileCopy::Source& release);
    void makeSideFiles(const QStringList& suffixes);
    void claimFiles(const QStringList& suffixes, bool emptySideFiles = false);
    void removeEmptyJournal();
    void upgrade(const QString& file, const FileCopy::Source& release);
    void setJournalMode(const QString& path, const char* mode); // of a file setup staged
    void linkFromProgramFolder();

    QString installDir_;
    QString folder_; // ClassData
    QString shared_; // ClassData/data.mdb
    QString link_;   // the program folder's data.mdb
};
