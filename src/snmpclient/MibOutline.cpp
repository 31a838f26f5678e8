/*
 * Outlines a MIB file in one pass. MibTokens turns the bytes into names, "::=" and single
 * characters, skipping comments and strings. mibOutline walks those tokens with three pieces of
 * state: the brace depth, whether it is inside IMPORTS, and the last name met at depth 0. From
 * them it collects the defined modules, the imported modules and the count of "::=".
 */
#include "snmpclient/MibOutline.h"

#include <algorithm>

namespace kalidor {

namespace {

bool isNameCharacter(char c)
{
    // '-' counts as a name character, so a hyphenated module name such as "FOO-MIB" is a single
    // token.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The tokens of a MIB file one after the other; comments and strings are skipped.
class MibTokens {
public:
    explicit MibTokens(const QByteArray& text)
        : m_text(text)
    {}

    // The next token (a name, "::=" or a single other character); empty at the end.
    QByteArrayView next()
    {
        skipBlanksAndComments();
        const qsizetype size = m_text.size();
        if (m_at >= size)
            return {};
        const qsizetype start = m_at;
        const char c = m_text.at(m_at);
        // A name stops before "--", so "ifIndex--note" yields "ifIndex" and the comment is skipped
        // on the next call.
        if (isNameCharacter(c)) {
            // A name ends at "--", which starts a comment.
            while (m_at < size && isNameCharacter(m_text.at(m_at)) &&
                   !(m_text.at(m_at) == '-' && m_at + 1 < size && m_text.at(m_at + 1) == '-'))
                ++m_at;
            return QByteArrayView(m_text).sliced(start, m_at - start);
        }
        // Only a full "::=" is one token; a lone ':' falls through to the single-character case.
        if (c == ':' && QByteArrayView(m_text).sliced(m_at).startsWith("::=")) {
            m_at += 3;
            return "::=";
        }
        // Punctuation such as "{", ";" or "," comes back as a one-character token.
        ++m_at;
        return QByteArrayView(m_text).sliced(start, 1);
    }

private:
    void skipBlanksAndComments()
    {
        const qsizetype size = m_text.size();
        while (m_at < size) {
            const char c = m_text.at(m_at);
            // A comment ends at the next "--" or at a line break. A closing "--" is consumed,
            // while a line break is left to be skipped as a blank.
            if (c == '-' && m_at + 1 < size && m_text.at(m_at + 1) == '-') {
                // To the next "--" or the end of the line.
                m_at += 2;
                while (m_at < size && m_text.at(m_at) != '\n' && m_text.at(m_at) != '\r' &&
                       !(m_text.at(m_at) == '-' && m_at + 1 < size && m_text.at(m_at + 1) == '-'))
                    ++m_at;
                if (m_at < size && m_text.at(m_at) == '-')
                    m_at += 2;
            } else if (c == '"') {
                // An unclosed string runs to the end of the text, which then yields no more
                // tokens.
                const qsizetype end = m_text.indexOf('"', m_at + 1);
                m_at = end < 0 ? size : end + 1;
            } else if (isNameCharacter(c) || (c > ' ' && c != 0x7F)) {
                // Every byte above space except DEL starts a token; control bytes and spaces are
                // skipped.
                return;
            } else {
                ++m_at;
            }
        }
    }

    // The returned views point into this text, so it must outlive the tokens; in mibOutline it is
    // the caller's argument.
    const QByteArray& m_text;
    qsizetype m_at = 0;
};

} // namespace

MibOutline mibOutline(const QByteArray& text)
{
    MibOutline outline;
    MibTokens tokens(text);
    QByteArrayView lastName;
    int braces = 0;
    bool inImports = false;
    bool fromFollows = false;
    // An empty token means the end of the text, and an empty text outlines to no modules, no
    // imports and 0 definitions.
    for (QByteArrayView token = tokens.next(); !token.isEmpty(); token = tokens.next()) {
        const bool name = isNameCharacter(token.front());
        if (token == "::=") {
            // Each assignment counts once, whether it defines a type, a value or the module
            // itself.
            ++outline.definitions;
        } else if (token == "{") {
            ++braces;
        } else if (token == "}") {
            // The clamp keeps a stray "}" from driving the depth below 0, which would hide later
            // module names.
            braces = std::max(0, braces - 1);
        } else if (token == "DEFINITIONS") {
            // In "FOO-MIB DEFINITIONS ::= BEGIN" the name just before DEFINITIONS is "FOO-MIB".
            // The same holds with "FOO-MIB { 1 3 } DEFINITIONS", because the names inside the
            // braces are ignored.
            if (!lastName.isEmpty())
                outline.modules.append(QString::fromLatin1(lastName));
        } else if (token == "IMPORTS") {
            inImports = true;
        } else if (inImports && token == ";") {
            inImports = false;
        } else if (fromFollows && name) {
            outline.imports.append(QString::fromLatin1(token));
        }
        // The flag holds for exactly one token, the one after FROM.
        fromFollows = inImports && token == "FROM";
        // A module's name stands before DEFINITIONS, at most with its OID in braces between.
        if (name && braces == 0 && token != "DEFINITIONS")
            lastName = token;
    }
    // Duplicates are dropped and the first occurrence keeps its place.
    outline.modules.removeDuplicates();
    outline.imports.removeDuplicates();
    return outline;
}

} // namespace kalidor
