// The exam loader: a found exam fills every property, a missing one keeps the last load's.
#include "LookupFixture.h"
#include "lookup/clsLoadExam.h"

namespace {

// Exam 101 has every column and exam 102 lacks rates and has a null classification, so the three
// loads cover a full fill, a miss, and the defaults for absent values.
TEST_F(LookupTest, LoadExamFillsTheExamAndKeepsItWhenTheNextCodeIsMissing)
{
    data.insert("BUILD_FILE..tbCoNucExam",
                {{"NucExamID", "101"},
                 {"NucExam", "Bone Scan"},
                 {"RateA", "2500.50"},
                 {"RateB", "2400"},
                 {"RateC", "2300"},
                 {"RateD", "2200"},
                 {"RateE", "2100.25"},
                 {"Status", "A"},
                 {"Classification", "B"}});
    data.insert("BUILD_FILE..tbCoNucExam",
                {{"NucExamID", "102"}, {"NucExam", "Thyroid Scan"}, {"Status", "I"}, {"Classification", Value()}});
    clsLoadExam exam;
    EXPECT_FALSE(exam.Found());
    exam.LoadExam("101");
    ASSERT_TRUE(exam.Found());
    EXPECT_EQ(exam.ExamID(), "101");
    EXPECT_EQ(exam.Exam(), "Bone Scan");
    // The stored "2500.50" reads back as "2500.5", because plainText drops the trailing zero of
    // the amount.
    EXPECT_EQ(exam.RateA().plainText(), "2500.5");
    EXPECT_EQ(exam.RateE().plainText(), "2100.25");
    EXPECT_EQ(exam.Status(), "A");
    EXPECT_EQ(exam.Classification(), "B");

    // Code 999 is in neither row, so Found turns false while every property keeps what the load of
    // 101 set.
    exam.LoadExam("999");
    EXPECT_FALSE(exam.Found());
    EXPECT_EQ(exam.Exam(), "Bone Scan") << "a missing exam leaves the last one's properties";
    EXPECT_EQ(exam.RateA().plainText(), "2500.5");

    exam.LoadExam("102");
    EXPECT_TRUE(exam.Found());
    EXPECT_TRUE(exam.RateA().isZero()) << "no stored rate reads as 0";
    EXPECT_EQ(exam.Classification(), "A") << "no classification reads as A";
    // The last logged call is the load of 102, sent as the procedure name with the code quoted.
    EXPECT_EQ(takeCalls().last(), "spNuclear_LoadExamEntry '102'");
}

} // namespace
