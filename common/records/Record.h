#pragma once

// Base of every stored record; id -1 stands for a record not yet stored.
class CRecord {
public:
    CRecord() = default;
    CRecord(const CRecord&) = default;
    CRecord& operator=(const CRecord&) = default;
    CRecord(CRecord&&) = default;
    CRecord& operator=(CRecord&&) = default;
    virtual ~CRecord() = default;

    int id = -1;
};
