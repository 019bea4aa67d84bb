/*
 * The single global AppSettings that the header declares extern.
 */
#include "common/records/AppSettings.h"

AppSettings theSettings;
