// Names a parameterised test case after its table row's `name`.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kavrel::store {

struct CaseName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

}  // namespace kavrel::store
