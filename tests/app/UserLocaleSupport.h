#pragma once
// Runs part of a test as a user whose environment names a locale.
#include <string>

#include "platform/LocaleNumberFormat.h"
#include "tests/core/LocaleTestSupport.h"

class ScopedUserLocale
{
public:
    explicit ScopedUserLocale(const std::string& strName) : m_env("LC_ALL", strName)
    {
        ReloadUserNumberFormat();
    }
    ~ScopedUserLocale()
    {
        m_env.Restore();
        ReloadUserNumberFormat();
    }
    ScopedUserLocale(const ScopedUserLocale&) = delete;
    ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

private:
    ScopedEnv m_env;
};
