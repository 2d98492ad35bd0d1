/*
 * Builds the single CSettings on the first call to Get and points g_pSettings at it.
 */
#include "analysis/Settings.h"

CSettings::CSettings() = default;

CSettings::~CSettings() = default;

CSettings* CSettings::Get()
{
    static CSettings settings;
    return &settings;
}

CSettings* g_pSettings = CSettings::Get();
