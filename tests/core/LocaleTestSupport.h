#pragma once
// Tests of the user's number format run under real locales. A locale the
// machine lacks is generated here (setup.sh normally has done it); when that
// is not possible the test fails and says why, it is never skipped.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

inline bool LocaleIsInstalled(const std::string& strName)
{
    locale_t locale = newlocale(LC_ALL_MASK, strName.c_str(), static_cast<locale_t>(nullptr));
    if (!locale)
        return false;
    freelocale(locale);
    return true;
}

// strName such as "de_DE.UTF-8".
inline testing::AssertionResult RequireLocale(const std::string& strName)
{
    if (LocaleIsInstalled(strName))
        return testing::AssertionSuccess();
    const std::string language = strName.substr(0, strName.find('.'));
    const std::string command = "localedef -i " + language + " -f UTF-8 " + strName + " 2>&1";
    if (std::system(command.c_str()) == 0 && LocaleIsInstalled(strName))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the locale " << strName
                                       << " is not installed and could not be generated: run ./setup.sh "
                                          "(as root or with sudo), which generates the test locales";
}

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old, m_bHadValue = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { Restore(); }
    void Restore()
    {
        if (m_bHadValue)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::string m_old;
    bool m_bHadValue = false;
};

// Switches the process's LC_NUMERIC for the life of the object.
class ScopedNumericLocale
{
public:
    explicit ScopedNumericLocale(const std::string& strName)
        : m_old(std::setlocale(LC_NUMERIC, nullptr))
    {
        std::setlocale(LC_NUMERIC, strName.c_str());
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;

private:
    std::string m_old;
};
