#pragma once

#include "common/prefs/PrefKeys.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/LockedWrite.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

// A store of named settings kept as text values in one XML file,
// <user preferences folder>/<company>/<application folder>/<file name>:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Preferences App="TamsinQuell">
//       <firstRun>True</firstRun>
//       <maxDeltaE>30</maxDeltaE>
//   </Preferences>
//
// The root carries one attribute, App, the name of the program that wrote the file last; every key is one child
// element holding its value as text. The store keeps no cache that could go stale: every getter first merges the
// file into memory again, and every writing setter merges and then rewrites the whole file, so separate programs
// sharing one file see each other's changes; a setter holds the store's advisory lock (files::StoreLock) from its
// merge to its write, so that none of them loses another's change.
//
// A process that keeps the lock (a hung copy, a sync tool) costs this process one wait of kLockWaitMs, not one per
// setting: once a wait has run out, setters no longer wait for that store until its lock has been seen free again.
// What they set meanwhile is read back from memory at once and written, merged as usual, as soon as the lock frees:
// at the next setter, at a retry every kLockRetryMs while an event loop runs, or, at the latest, when the store is
// destroyed (without the lock then, if it is still kept, so that nothing is lost at quit).
//
// Writes go to a temporary file in the same folder that is renamed over the old one, so no reader, crash or full
// disk ever leaves a truncated file. A file that cannot be parsed (malformed, not a regular file, larger than
// kMaxFileSize, nested too deep, or carrying a DTD or entity references) is refused as a whole; before the next write
// replaces it, a copy is kept beside the store as "<file name>.bad". A store file that is a symlink is read and
// replaced through the link (the link stays); a FIFO, device or folder in its place is neither read nor replaced, and
// the store works from memory. Failures are shown in a plain message box
// (framework::ShowMessageBox) and absorbed.
//
// Subclasses set their defaults in SetDefaultValues and may add steps to ReadFile. Because C++ runs no overrides
// during a base constructor, a subclass constructs its base with DeferOpen and calls Open() from its own constructor.
class Preferences {
public:
    // Files larger than this are refused unread.
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
    // The one wait for a lock another process holds, and how often a write that could not wait is tried again.
    static constexpr int kLockWaitMs = files::kStoreLockWaitMs;
    static constexpr int kLockRetryMs = files::LockedWrite::kRetryMs;

    // company and applicationFolder name the two folder levels below the user's preferences folder; fileName the
    // file (".xml" is appended when missing). writerName goes into the App attribute; when empty, the running
    // program's application name is used. Applies the defaults, merges the file over them and writes the result.
    Preferences(const QString& company, const QString& applicationFolder, const QString& fileName,
                const QString& writerName = {});
    virtual ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The key's value after merging the file; the empty text when the key is absent.
    virtual QString GetValue(const QString& key);
    // True exactly when the value, lower-cased, is "true".
    virtual bool GetValueBoolean(const QString& key);
    // The value's leading decimal number ("." as decimal mark in every locale, 0 when there is none), truncated
    // toward zero and held within the 64-bit range.
    virtual int64_t GetValueInteger(const QString& key);
    // Merges the file into the values; a missing file changes nothing, an unreadable one is reported.
    virtual void ReadFile();
    // Sets the defaults in memory; nothing in this class.
    virtual void SetDefaultValues();
    // Merges the file, stores "True" or "False" and writes the file.
    virtual void SetValue(const QString& key, bool value);
    // Merges the file, stores the decimal text and writes the file.
    virtual void SetValue(const QString& key, int64_t value);
    // With persist: merges the file, stores the value and writes the file. Without: stores it in memory only.
    virtual void SetValue(const QString& key, const QString& value, bool persist);
    // Merges the file once, stores every pair (key, stored text) and writes the file once, under one lock: the
    // values persist together, at the cost of one write.
    virtual void SetValues(const QList<std::pair<QString, QString>>& values);
    // Writes every value to the file, replacing it whole.
    virtual void WriteFile();
    // Deletes the file when it exists; the values in memory stay.
    virtual void DeleteFile();
    // The same number GetValueInteger reads, not truncated.
    virtual double GetValueDouble(const QString& key);
    // The number at the start of a text, read as GetValueDouble reads a stored value (0 when there is none).
    static double NumericValue(const QString& text);
    // Merges the file, stores the number's shortest exact text with "." as decimal mark and writes the file.
    virtual void SetValue(const QString& key, double value);

    // Plain int picks the Integer form instead of being ambiguous.
    void SetValue(const QString& key, int value) { SetValue(key, static_cast<int64_t>(value)); }
    // A text without persist flag would silently become a Boolean.
    void SetValue(const QString& key, const char* value) = delete;

    // The same for a named key (PrefKeys), by the text it is stored under.
    QString GetValue(const PrefKeys::Key& key) { return GetValue(key.Name()); }
    bool GetValueBoolean(const PrefKeys::Key& key) { return GetValueBoolean(key.Name()); }
    int64_t GetValueInteger(const PrefKeys::Key& key) { return GetValueInteger(key.Name()); }
    double GetValueDouble(const PrefKeys::Key& key) { return GetValueDouble(key.Name()); }
    void SetValue(const PrefKeys::Key& key, bool value) { SetValue(key.Name(), value); }
    void SetValue(const PrefKeys::Key& key, int64_t value) { SetValue(key.Name(), value); }
    void SetValue(const PrefKeys::Key& key, int value) { SetValue(key.Name(), static_cast<int64_t>(value)); }
    void SetValue(const PrefKeys::Key& key, double value) { SetValue(key.Name(), value); }
    void SetValue(const PrefKeys::Key& key, const QString& value, bool persist) {
        SetValue(key.Name(), value, persist);
    }
    void SetValue(const PrefKeys::Key& key, const char* value) = delete;
    void SetValues(const QList<std::pair<PrefKeys::Key, QString>>& values);

    // The store's file (it need not exist); locating it creates the folders when missing.
    QFileInfo FileItem() const;
    // Whether settings set here still wait for another process to let go of the store's lock.
    bool WritePending() const { return mWriteDue; }
    // Writes the settings that wait for the lock now, without it when it is still kept (the program quits).
    void WriteWaitingSettings();

protected:
    struct DeferOpen {};
    // For subclasses: stores the names only; the subclass's constructor calls Open().
    Preferences(DeferOpen, const QString& company, const QString& applicationFolder, const QString& fileName,
                const QString& writerName);
    // SetDefaultValues, ReadFile, WriteFile, in this order, as virtual calls.
    void Open();

    QString mApplicationName; // the application's folder, second level
    QString mCompanyName;     // the maker's folder, first level
    QMap<QString, QString> mDB;
    QString mFileName; // as handed to the constructor
    QString mWriterName;

private:
    // Turns the file's bytes into key/value pairs; false (with a parser error code) when the document is refused.
    static bool ReadFields(const QByteArray& bytes, QMap<QString, QString>& into, int& errorCode);
    // The whole document for the current values.
    QByteArray WriteFields();
    // Keeps the file the last read could not parse as "<file>.bad"; false when that failed.
    bool KeepUnreadableFile(const QString& path, int& errorCode, QString* error);
    // Merges the file, sets the values and writes the file, under the store's lock.
    void Persist(const QList<std::pair<QString, QString>>& values);
    // Merges the file and writes what waits to be written, under the store's lock. When another process keeps the
    // lock, the write waits for it to free (false) unless lastChance, which writes without it.
    bool WriteWhatWaits(bool lastChance = false);
    // The write itself, once the lock is had (or at the last chance): merges the file, lays the values that wait over
    // it and writes it.
    void WriteMerged();
    // Merges the file's pairs into the values; a read failure is reported once until the file reads again.
    void MergeFile();
    // Shows a failure in words once until it changes or the operation succeeds again (*shown keeps the last one).
    static void ReportOnce(QString* shown, const QString& text);

    // Set when the last read found a file it could not parse, so the next write keeps that file aside first.
    bool mKeepFileBeforeWrite = false;
    // The bytes of the last file parsed and the pairs they gave: the same bytes read again are not parsed again.
    QByteArray mParsedBytes;
    QMap<QString, QString> mParsedValues;
    // Set values not yet written because another process kept the lock, laid over every merge until written;
    // mWriteDue while a write waits (the one at opening carries no values of its own).
    QMap<QString, QString> mPending;
    bool mWriteDue = false;
    // Set by a WriteFile that left the file as it was.
    bool mWriteFailed = false;
    // The last read and write failures shown, so that a file that keeps failing is not reported at every access.
    QString mShownReadFailure;
    QString mShownWriteFailure;
    // Last, so that it goes first: its write uses the members above.
    files::LockedWrite mWrite{[this] { WriteMerged(); }};
};
