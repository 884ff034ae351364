import { useAuth } from "@features/auth";
import { loadSupabaseClient } from "@core/data/supabase-client";
import { qk } from "@core/data/query-keys";
import { useMutation, useQuery, useQueryClient } from "@core/data/use-query";
import {
  feedbackStatus,
  type BrowserInfo,
  type FeedbackCategory,
  type FeedbackStatus,
} from "./feedback";

export interface FeedbackReport {
  id: string;
  category: string;
  subject: string;
  description: string;
  imageUrls: string[];
  status: FeedbackStatus;
  sourcePage: string;
  createdAt: string;
}

export interface FeedbackSubmission {
  sourcePage: string;
  category: FeedbackCategory;
  subject: string;
  description: string;
  imagePaths: readonly string[];
  browserInfo: BrowserInfo | null;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

function mapReport(row: Record<string, unknown>): FeedbackReport {
  return {
    id: text(row.id),
    category: text(row.category),
    subject: text(row.subject),
    description: text(row.description),
    imageUrls: Array.isArray(row.image_urls)
      ? row.image_urls.filter((u) => typeof u === "string")
      : [],
    status: feedbackStatus(row.status),
    sourcePage: text(row.source_page),
    createdAt: text(row.created_at),
  };
}

export function useFeedbackHistory() {
  const { user } = useAuth();
  return useQuery({
    queryKey: qk.feedback(user?.id),
    enabled: Boolean(user?.id),
    queryFn: async () => {
      const client = await loadSupabaseClient();
      const { data, error } = await client
        .from("user_feedback")
        .select("id, category, subject, description, image_urls, status, source_page, created_at")
        .order("created_at", { ascending: false });
      if (error) throw error;
      return (data ?? []).map(mapReport);
    },
  });
}

export function useSubmitFeedback() {
  const { user } = useAuth();
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: async (report: FeedbackSubmission): Promise<string> => {
      if (!user) throw new Error("Not authenticated");
      const client = await loadSupabaseClient();
      const { data, error } = await client
        .from("user_feedback")
        .insert({
          user_id: user.id,
          user_email: user.email ?? "",
          source_page: report.sourcePage,
          category: report.category,
          subject: report.subject.trim(),
          description: report.description.trim(),
          image_urls: report.imagePaths.length > 0 ? [...report.imagePaths] : null,
          browser_info: report.browserInfo,
        })
        .select("id")
        .single();
      if (error) throw error;
      return text((data as Record<string, unknown>).id);
    },
    onSettled: () => queryClient.invalidateQueries({ queryKey: qk.feedback(user?.id) }),
  });
}
