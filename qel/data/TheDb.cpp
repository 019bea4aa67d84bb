/*
 * Defines the global data access object that the dialogs use as theDb.
 */
#include "qel/data/AgentDataAccess.h"

CAgentDataAccess theDb;
