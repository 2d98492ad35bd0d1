#pragma once
// A read-only run of numbers that charts and tables read on demand, so that
// a long result is shown without copies of its values.
#include <cstddef>
#include <memory>
#include <vector>

class CValueColumn
{
public:
    virtual ~CValueColumn() = default;
    virtual std::size_t GetCount() const = 0;
    virtual double GetValue(std::size_t i) const = 0;
};

// A column that holds its own numbers.
class CVectorColumn : public CValueColumn
{
public:
    CVectorColumn() = default;
    explicit CVectorColumn(std::vector<double> values) : m_vValues(std::move(values)) {}

    std::size_t GetCount() const override { return m_vValues.size(); }
    double GetValue(std::size_t i) const override { return m_vValues[i]; }
    void Append(double d) { m_vValues.push_back(d); }

private:
    std::vector<double> m_vValues;
};

inline std::shared_ptr<const CValueColumn> MakeColumn(std::vector<double> values)
{
    return std::make_shared<CVectorColumn>(std::move(values));
}

// The numbers of a column, in order.
inline std::vector<double> ColumnValues(const CValueColumn& column)
{
    std::vector<double> values(column.GetCount());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = column.GetValue(i);
    return values;
}
