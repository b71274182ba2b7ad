// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Checks the tree `cmake --install` lays out under /usr in a staging folder.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The macro has to be a string literal, as QStringLiteral takes nothing else. The id names the
// staged desktop entry, metainfo and icons, and is expected again inside the first two.
const QString kAppId = QStringLiteral(MORAVEL_APP_ID);

// The slash is added here, so `path` is given relative to the staging folder, as
// "usr/bin/moravel".
QString staged(const QString& path) { return QStringLiteral(MORAVEL_STAGE "/") + path; }

QString themedIcon(int size)
{
    // The first arg() fills both places marked %1, so 48 gives "hicolor/48x48/apps/", and the
    // second puts the id in %2.
    return QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
}

// One common format lets two images compare by their pixels, however each PNG stores them. A file
// that can't be read gives a null image of size 0x0.
QImage argb(const QString& file) { return QImage(file).convertToFormat(QImage::Format_ARGB32); }

// Every key of the [Desktop Entry] group, as the file spells it.
QHash<QString, QString> desktopEntry(const QString& file)
{
    // A file that can't be opened gives an empty hash, so the test fails later, where it looks up
    // a key and finds an empty value.
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> keys;
    bool inGroup = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        // A group header switches collecting on or off, so a Name in some later group can't
        // replace the main one. Other lines are split at their first "=": "Exec=a=b" would give
        // the value "a=b". A line that starts with "=" has no key and is passed over.
        if (line.startsWith(u'['))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (const qsizetype equals = line.indexOf(u'='); inGroup && equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

// The metainfo's id, launchable and release versions, each keyed by its element name; its
// summaries and description paragraphs keyed "summary" or "p" with the language, as "p[ru]";
// the developer's name, from <developer> or the older <developer_name>, keyed "developer".
QMultiHash<QString, QString> metainfo(const QString& file)
{
    QFile xml(file);
    if (!xml.open(QIODevice::ReadOnly))
        return {};
    QMultiHash<QString, QString> found;
    QXmlStreamReader reader(&xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A release carries its version in an attribute, the other elements their value as text.
        // The reader is not moved past the release here, so paragraphs inside it are still met by
        // the loop and collected under "p".
        if (reader.name() == QLatin1String("release"))
            found.insert(QStringLiteral("release"), reader.attributes().value("version").toString());
        else if (reader.name() == QLatin1String("id") || reader.name() == QLatin1String("launchable"))
            found.insert(reader.name().toString(), reader.readElementText());
        else if (reader.name() == QLatin1String("developer_name"))
            found.insert(QStringLiteral("developer"), reader.readElementText());
        else if (reader.name() == QLatin1String("developer")) {
            // This loop ends at the closing </developer>. Skipping the other children whole keeps
            // their own nested elements from being taken for a name.
            while (reader.readNextStartElement())
                if (reader.name() == QLatin1String("name"))
                    found.insert(QStringLiteral("developer"), reader.readElementText());
                else
                    reader.skipCurrentElement();
        } else if (reader.name() == QLatin1String("replaces"))
            reader.skipCurrentElement(); // the ids of earlier names, not the component's own
        else if (reader.name() == QLatin1String("summary") || reader.name() == QLatin1String("p")) {
            // The language and the key are taken before readElementText(), which moves the reader
            // on to the closing tag, where the attributes are gone.
            const auto lang = reader.attributes().value(QLatin1String("xml:lang"));
            const QString key =
                lang.isEmpty() ? reader.name().toString() : QStringLiteral("%1[%2]").arg(reader.name(), lang);
            // Paragraphs wrapped and indented in the XML become one line with single spaces.
            // Markup inside the element is an error to readElementText(), and the final check then
            // discards the whole result.
            found.insert(key, reader.readElementText().simplified());
        }
    }
    // Malformed XML gives nothing at all rather than what was read before the error, so a broken
    // file can't pass on its first half.
    return reader.hasError() ? QMultiHash<QString, QString>{} : found;
}

} // namespace

// The tests read a tree that must already be staged: nothing here installs it. They share no
// state, and each opens the files it needs afresh.
class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void installsExactlyItsFiles();
    void themedIcons_data();
    void themedIcons();
    void desktopEntryNamesTheProgramAndIcon();
    void metainfoNamesTheEntryAndRelease();
    void englishTextsHaveRussianTranslations();
};

// The lists are compared whole, so a file too many fails the test just as a missing one does.
// Whatever is added to the install rules has to be added here.
void TestInstall::installsExactlyItsFiles()
{
    QStringList expected{
        QStringLiteral("usr/bin/moravel"),
        QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId),
        QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(kAppId),
        QStringLiteral("usr/share/doc/moravel/copyright"),
        QStringLiteral("usr/share/doc/moravel/changelog.gz"),
        QStringLiteral("usr/share/man/man1/moravel.1.gz"),
    };
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        expected << themedIcon(size);
    expected.sort();

    // Paths are taken relative to the stage to match the expected ones. The iterator promises no
    // order, hence the sorting on both sides.
    const QDir root(QStringLiteral(MORAVEL_STAGE));
    QStringList installed;
    for (QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        installed << root.relativeFilePath(it.next());
    installed.sort();

    QCOMPARE(installed, expected);
    // After sorting, the program comes first, since "usr/bin" precedes "usr/share". An entry that
    // sorts before it would move this check to another file.
    QVERIFY(QFileInfo(staged(expected.constFirst())).isExecutable());
}

void TestInstall::themedIcons_data()
{
    // clang-format off
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("drawn");
    // Size 32 stands apart because its drawing is icon.png, without a size in its name.
    for (const int size : {16, 24, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size << QStringLiteral(MORAVEL_ASSETS "/icon-%1.png").arg(size);
    QTest::newRow("32, the window's") << 32 << QStringLiteral(MORAVEL_ASSETS "/icon.png");
    // clang-format on
}

// Each size is the one drawn at that size, not another enlarged or shrunk.
void TestInstall::themedIcons()
{
    QFETCH(int, size);
    QFETCH(QString, drawn);
    const QImage icon = argb(staged(themedIcon(size)));
    // The size goes first: a missing icon has size 0x0 and fails here, whereas two null images
    // would compare equal below.
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(icon, argb(drawn));
}

void TestInstall::desktopEntryNamesTheProgramAndIcon()
{
    const auto entry = desktopEntry(staged(QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId)));
    // The whole value has to match, so an argument after the program's name would fail. The icon
    // is given by its bare id, without folder or ".png", which is how a themed icon is looked up.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("moravel"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), kAppId);
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Moravel"));
}

void TestInstall::metainfoNamesTheEntryAndRelease()
{
    const auto found = metainfo(staged(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(kAppId)));
    // values() returns every entry stored under a key, so comparing with a list of one also
    // demands that the element occurs once. A second <release> fails even if the first has the
    // right version.
    QCOMPARE(found.values(QStringLiteral("id")), QStringList{kAppId});
    QCOMPARE(found.values(QStringLiteral("launchable")), QStringList{kAppId + QStringLiteral(".desktop")});
    QCOMPARE(found.values(QStringLiteral("release")), QStringList{QStringLiteral(MORAVEL_VERSION)});
    // Once: AppStream 1.0 calls a <developer_name> beside <developer> deprecated.
    QCOMPARE(found.values(QStringLiteral("developer")), QStringList{QStringLiteral("Moravel developers")});
}

// Menus and software centres show English unless the locale is Russian: each text has both.
void TestInstall::englishTextsHaveRussianTranslations()
{
    const auto entry = desktopEntry(staged(QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId)));
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        // An absent key gives an empty string, which the next check refuses.
        const QString english = entry.value(QLatin1String(key));
        const QString russian = entry.value(QLatin1String(key) + QLatin1String("[ru]"));
        QVERIFY2(!english.isEmpty() && !russian.isEmpty(), key);
        // The program's name may be the same in both languages; the other texts must differ, or
        // the Russian one would be an untranslated copy.
        if (qstrcmp(key, "Name") != 0)
            QVERIFY2(english != russian, key);
    }

    const auto found = metainfo(staged(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(kAppId)));
    for (const QString& element : {QStringLiteral("summary"), QStringLiteral("p")}) {
        const QStringList english = found.values(element);
        const QStringList russian = found.values(element + QStringLiteral("[ru]"));
        QVERIFY2(!english.isEmpty(), qPrintable(element));
        // The hash keeps no document order, so texts are not matched in pairs: three English
        // paragraphs simply need three Russian ones.
        QCOMPARE(russian.size(), english.size());
        // One Cyrillic letter is enough to refuse an English text. A Russian one needs at least
        // one, so Latin names may stand in it.
        for (const QString& text : english)
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(text));
        for (const QString& text : russian)
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(text));
    }
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
