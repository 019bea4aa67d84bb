#pragma once

// The SQL that empties a PostgreSQL database before a restore script runs in the same
// transaction: it works as the database's owner when the user may act as that role (what the
// objects were created as), drops every schema with everything in it, whoever made it, and
// creates the schema "public" again with its owner and privileges, as the script expects it.
[[nodiscard]] const char* SchemaResetSql();
