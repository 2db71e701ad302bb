// Multiple-choice questions and their answers.

import type { Answers } from "../bridge/index.ts";
import { asFields, asList, asText, type Fields, isFields } from "../store/index.ts";
import { arrivedCut } from "./fields.ts";

export interface QuestionOption {
  label: string;
  description: string;
}

export interface Question {
  question: string;
  options: QuestionOption[];
  multiSelect: boolean;
}

function readQuestion(fields: Fields): Question {
  const options = asList(fields.options)
    .map(asFields)
    .map(({ label, description }) => ({ label: asText(label), description: asText(description) }))
    .filter(({ label }) => label !== "");
  return { question: asText(fields.question), options, multiSelect: fields.multiSelect === true };
}

const isAnswerable = ({ question, options }: Question) =>
  question !== "" && options.length > 0 && !arrivedCut(question) && !options.some(({ label }) => arrivedCut(label));

/**
 * All the questions, or none when one of them cannot be answered here. An answer names its question and its option by
 * their texts, so the agent would refuse one to a text that was cut, or that two questions share.
 */
export function readQuestions(input: Fields): Question[] {
  const questions = asList(input.questions).map(asFields).map(readQuestion);
  const distinct = new Set(questions.map(({ question }) => question)).size === questions.length;
  return distinct && questions.every(isAnswerable) ? questions : [];
}

function fits({ options, multiSelect }: Question, answer: unknown): boolean {
  const isLabel = (value: unknown) => options.some(({ label }) => label === value);
  if (!multiSelect) return isLabel(answer);
  const labels = asList(answer);
  return labels.length > 0 && labels.every(isLabel) && new Set(labels).size === labels.length;
}

/** Whether this is exactly one valid answer to each of the questions. */
export function answersFit(questions: Question[], answers: unknown): answers is Answers {
  return (
    isFields(answers) &&
    questions.length > 0 &&
    Object.keys(answers).length === questions.length &&
    questions.every((question) => fits(question, answers[question.question]))
  );
}
