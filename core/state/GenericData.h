#pragma once
// A record holding one plain typed value, to keep it under a name in generic data. Register each use:
//     using CountData = GenericData<int>;  QM_SERIALIZABLE(CountData, "GenericData`1[[System.Int32, mscorlib]], Quillmere");
#include "platform/serial/Serial.h"

template <class T>
class GenericData {
public:
    T Data{};

    static void Describe(engine::Schema<GenericData>& s) { s.Field("Data", &GenericData::Data); }
};
