/*
 * Converts version records to and from text and puts two of them in order. The parser consumes its
 * text from the front, field by field, and fills a result only after the shape of the text has
 * been checked; each failure returns the empty version instead of throwing. The comparison goes
 * from validity through prefix and numbers to the commit, and the first step that decides ends it.
 */
#include "device/version_helpers.h"

#include <cctype>
#include <optional>
#include <stdexcept>

namespace version_helpers
{
namespace
{
    // Same rules as std::stoi: leading blanks and a sign, digits up to the
    // first other character, at least one digit, within the range of int.
    std::optional<int> toInt (const std::string& field)
    {
        // The exceptions end here, so the parser sees a bad number as a missing value. "12abc"
        // still gives 12.
        try
        {
            return std::stoi (field);
        }
        catch (const std::invalid_argument&)
        {
        }
        catch (const std::out_of_range&)
        {
        }

        return std::nullopt;
    }
} // namespace

std::string versionToString (const data_structure::v1::Version& version, bool withCommit)
{
    std::string text;
    text += version.prefix;
    // to_string prints the number in decimal; appending the byte itself would add a raw character.
    text += "." + std::to_string (version.major);
    text += "." + std::to_string (version.minor);
    text += "." + std::to_string (version.patch);

    if (withCommit)
    {
        text += "-";
        text.append (version.commit.data(), version.commit.size());
    }

    return text;
}

data_structure::v1::Version versionWithCommitFromString (std::string text)
{
    const auto empty = data_structure::v1::Version::empty();

    // A dot at index 1 proves that there is exactly one prefix character, so erasing two
    // characters leaves the major number in front.
    if (text.empty() || text.find ('.') != 1)
        return empty;

    auto result = empty;
    result.prefix = text[0];
    text.erase (0, 2);

    std::string fields[3];

    for (int i = 0; i < 2; ++i)
    {
        const auto dot = text.find ('.');

        if (dot == std::string::npos)
            return empty;

        fields[i] = text.substr (0, dot);
        text.erase (0, dot + 1);
    }

    // The first dash ends the patch number, so the commit may itself contain dashes.
    const auto dash = text.find ('-');

    if (dash == std::string::npos)
        return empty;

    fields[2] = text.substr (0, dash);
    text.erase (0, dash + 1);

    // The exact size also keeps the copy loop at the end within the text.
    if (text.size() != result.commit.size())
        return empty;

    std::uint8_t numbers[3] {};

    for (int i = 0; i < 3; ++i)
    {
        const auto value = toInt (fields[i]);

        if (! value.has_value())
            return empty;

        // 256 is stored as 0 and -1 as 255.
        numbers[i] = static_cast<std::uint8_t> (static_cast<unsigned int> (*value) & 0xFF);
    }

    result.major = numbers[0];
    result.minor = numbers[1];
    result.patch = numbers[2];

    for (std::size_t i = 0; i < result.commit.size(); ++i)
        result.commit[i] = text[i];

    return result;
}

int versionCompare (const data_structure::v1::Version& first,
                    const data_structure::v1::Version& second,
                    bool ignoreCommit,
                    bool ignorePrefix,
                    bool caseInsensitivePrefix)
{
    if (! first.isValid() || ! second.isValid())
        return 3;

    if (! ignorePrefix)
    {
        auto a = static_cast<unsigned char> (first.prefix);
        auto b = static_cast<unsigned char> (second.prefix);

        if (caseInsensitivePrefix)
        {
            // tolower is defined only for unsigned char values and EOF, hence the casts above for
            // prefixes that would be negative as char.
            a = static_cast<unsigned char> (std::tolower (a));
            b = static_cast<unsigned char> (std::tolower (b));
        }

        if (a != b)
            return 3;
    }

    const int firstNumbers[] = { first.major, first.minor, first.patch };
    const int secondNumbers[] = { second.major, second.minor, second.patch };

    // The first differing number decides, by value: 2.9.0 against 2.10.0 gives 1.
    for (int i = 0; i < 3; ++i)
    {
        if (firstNumbers[i] < secondNumbers[i])
            return 1;

        if (firstNumbers[i] > secondNumbers[i])
            return 2;
    }

    // Commits have no order, so a difference gives 3 and not older or newer.
    return (ignoreCommit || first.commit == second.commit) ? 0 : 3;
}
} // namespace version_helpers
